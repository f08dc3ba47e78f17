/*
 * Registers four bridge commands that find, fetch and install a signed update, each handing its
 * network or disk work to a thread started by spawn. Every worker ends by posting one task through
 * post_, and that task first calls finish_worker to join and forget the thread, then answers the
 * call. check stores the offered Release in updates_ under a rid. download and
 * download_and_install take that rid, stream the file through StreamVerifier into a StagedFile,
 * and either commit it or hand it to the page under a second rid kept in bytes_, which install
 * later commits. shutdown sets cancelled_ and joins every worker still in workers_.
 */
#include "update/updater_commands.h"

#include <utility>

#include "update/fetch.h"

namespace wirasta::update {

namespace {

// The answer to every command while the key, the running version or post_ is missing.
constexpr std::string_view not_available = "Pembaruan aplikasi belum tersedia di versi ini.";

using nlohmann::json;

// An empty date or body reaches the page as JSON null.
json text_or_null(const std::string& text) { return text.empty() ? json(nullptr) : json(text); }

// Accepts only a positive integer, so 3 gives 3, while 0, -1, 2.5 or "3" give nullopt, and such a
// call is then refused as unknown.
std::optional<std::uint64_t> rid_of(const json& value) {
  if (!value.is_number_unsigned() && !value.is_number_integer()) return std::nullopt;
  const auto rid = value.get<std::int64_t>();
  if (rid <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(rid);
}

// A missing argument becomes null, which rid_of refuses.
json arg(const bridge::Call& call, std::string_view name) {
  const auto found = call.args().find(name);
  return found == call.args().end() ? json(nullptr) : *found;
}

// Progress pieces arrive far faster than a page wants them; pieces that come
// while an event is still waiting for the loop are added to it, so the
// queue stays short and the sum of the lengths still equals the size.
struct ProgressRelay {
  // Bytes written but not yet reported; queued is true while a Progress task waits on the loop.
  std::atomic<std::uint64_t> pending{0};
  std::atomic<bool> queued{false};
};

}  // namespace

// key_ is set only when the endpoint is non-empty, passes acceptable_url and the key decodes;
// otherwise it stays empty and add_commands refuses every call. The same happens when the running
// version does not parse.
Updater::Updater(UpdaterConfig config) : config_(std::move(config)) {
  if (!config_.endpoint.empty() && acceptable_url(config_.endpoint, config_.allow_loopback_http)) {
    if (auto key = decode_public_key(config_.public_key); !failed(key)) key_ = std::get<PublicKey>(key);
  }
  current_ = parse_version(config_.current_version);
}

Updater::~Updater() { shutdown(); }

// Threads are swapped out under the lock and joined outside it, because a worker in run_download
// takes workers_mutex_ itself and would block a join made under the lock. A posted finish_worker
// that runs later finds no entry and returns.
void Updater::shutdown() {
  cancelled_ = true;
  std::map<std::uint64_t, std::thread> running;
  {
    std::lock_guard lock(workers_mutex_);
    running.swap(workers_);
  }
  for (auto& [id, thread] : running) thread.join();
  downloaded_.clear();
  bytes_.clear();
}

void Updater::add_commands(bridge::Dispatcher& dispatcher) {
  const std::pair<const char*, void (Updater::*)(bridge::Call&)> commands[] = {
      {"plugin:updater|check", &Updater::check},
      {"plugin:updater|download", &Updater::download},
      {"plugin:updater|install", &Updater::install},
      {"plugin:updater|download_and_install", &Updater::download_and_install},
  };
  for (const auto& [name, method] : commands) {
    // The lambda captures this, so the Updater must outlive the dispatcher's use of these
    // commands.
    dispatcher.add(name, [this, method](bridge::Call& call) {
      // Without a trusted key nothing may be installed, so nothing is offered.
      if (!key_ || !current_ || !post_) return call.reject(not_available);
      (this->*method)(call);
    });
  }
}

// Holding the lock across thread creation means finish_worker, which also locks, always finds the
// entry, even if the thread posts at once. Ids start at 1 and are never reused.
void Updater::spawn(std::function<void(std::uint64_t)> work) {
  std::lock_guard lock(workers_mutex_);
  const auto id = next_worker_++;
  workers_.emplace(id, std::thread(std::move(work), id));
}

void Updater::finish_worker(std::uint64_t worker) {
  std::thread thread;
  {
    std::lock_guard lock(workers_mutex_);
    const auto found = workers_.find(worker);
    if (found == workers_.end()) return;
    thread = std::move(found->second);
    workers_.erase(found);
  }
  thread.join();  // it has posted its last task and is returning
}

const Release* Updater::held_update(const json& rid) const {
  const auto id = rid_of(rid);
  const auto found = id ? updates_.find(*id) : updates_.end();
  return found == updates_.end() ? nullptr : &found->second;
}

// The call moves into a shared_ptr so that both the worker lambda and the posted task can hold it.
// The manifest fetch is capped at max_manifest_size bytes and 60 seconds.
void Updater::check(bridge::Call& call) {
  auto answer = std::make_shared<bridge::Call>(std::move(call));
  spawn([this, answer](std::uint64_t worker) {
    FetchOptions options;
    options.max_bytes = max_manifest_size;
    options.allow_loopback_http = config_.allow_loopback_http;
    options.total_timeout_s = 60;
    options.cancelled = &cancelled_;
    auto text = fetch_text(config_.endpoint, options);
    std::optional<Outcome<Release>> release;
    if (const auto* failure = failed(text)) {
      release = *failure;
    } else {
      release = parse_manifest(std::get<std::string>(text), config_.target, config_.allow_loopback_http);
    }
    post_([this, answer, worker, release = std::move(*release)]() mutable {
      finish_worker(worker);
      if (const auto* failure = failed(release)) return answer->reject(failure->message);
      auto& offered = std::get<Release>(release);
      // is_update is strict, so an equal or older version resolves null and stores nothing.
      if (!is_update(offered.version, *current_)) return answer->resolve(nullptr);
      // next_rid_ also numbers entries in bytes_, so an update rid and a download rid never share
      // a value.
      const auto rid = next_rid_++;
      json descriptor = {{"rid", rid},
                         {"version", offered.version_text},
                         {"currentVersion", config_.current_version},
                         {"date", text_or_null(offered.date)},
                         {"body", text_or_null(offered.body)},
                         {"rawJson", offered.raw}};
      updates_.emplace(rid, std::move(offered));
      answer->resolve(descriptor);
    });
  });
}

// The signature, the key id and the staged file are all checked before a single byte is fetched.
// Each piece is written before it is hashed. The signature is judged only once the whole body has
// arrived, and the file is synced only after it matches.
Outcome<StagedFile> Updater::fetch_verified(const Release& release, std::shared_ptr<bridge::Channel> channel) {
  auto signature = decode_signature(release.signature);
  if (const auto* failure = failed(signature)) return *failure;
  auto verifier = StreamVerifier::start(*key_, std::get<Signature>(signature));
  if (const auto* failure = failed(verifier)) return *failure;
  auto staged = StagedFile::create(config_.executable);
  if (const auto* failure = failed(staged)) return *failure;
  auto& file = std::get<StagedFile>(staged);
  auto& check = std::get<StreamVerifier>(verifier);

  // Does nothing when there is no channel. Otherwise the event goes to the loop so it keeps its
  // order with Progress.
  auto send = [this, channel](json event) {
    if (channel) post_([channel, event = std::move(event)] { channel->send(event); });
  };
  auto relay = std::make_shared<ProgressRelay>();
  std::optional<Failure> write_failure;
  FetchEvents events;
  events.started = [&](std::optional<std::uint64_t> length) {
    send({{"event", "Started"}, {"data", {{"contentLength", length ? json(*length) : json(nullptr)}}}});
  };
  events.piece = [&](std::span<const std::uint8_t> piece) {
    if (auto written = file.write(piece); const auto* failure = failed(written)) {
      write_failure = *failure;
      return false;
    }
    check.update(piece);
    relay->pending += piece.size();
    // Only the first piece while no task is queued posts one. For pieces of 4096, 4096 and 1000
    // bytes that arrive before the loop runs, pending reaches 9192 and one Progress event carries
    // 9192.
    if (channel && !relay->queued.exchange(true)) {
      post_([channel, relay] {
        // A piece added between this reset and the exchange goes into this sum. The task it queues
        // then finds 0 and sends nothing, which is why length must be above 0.
        relay->queued = false;  // before taking the sum: later pieces queue a new event
        if (const auto length = relay->pending.exchange(0); length > 0) {
          channel->send({{"event", "Progress"}, {"data", {{"chunkLength", length}}}});
        }
      });
    }
    return true;
  };
  FetchOptions options;
  options.allow_loopback_http = config_.allow_loopback_http;
  options.cancelled = &cancelled_;
  auto fetched = fetch(release.url, options, events);
  // A disk error is reported in place of the fetch failure that aborting the piece causes.
  if (write_failure) return *write_failure;
  if (const auto* failure = failed(fetched)) return *failure;
  // Finished is sent before the signature check, so the page can get Finished followed by a
  // rejection.
  send({{"event", "Finished"}});
  if (!check.finish()) return Failure{"Tanda tangan pembaruan tidak cocok"};
  if (auto synced = file.sync(); const auto* failure = failed(synced)) return *failure;
  return staged;
}

void Updater::download_and_install(bridge::Call& call) { run_download(call, true); }

void Updater::download(bridge::Call& call) { run_download(call, false); }

void Updater::run_download(bridge::Call& call, bool install_now) {
  const Release* release = held_update(arg(call, "rid"));
  if (!release) return call.reject("Pembaruan tidak dikenal");
  // downloading_ is set here and cleared only in the posted answer, so one download runs at a
  // time.
  if (downloading_) return call.reject("Pembaruan lain sedang diunduh");
  downloading_ = true;
  auto channel = call.channel("onEvent");
  auto events = channel ? std::make_shared<bridge::Channel>(*channel) : nullptr;
  auto answer = std::make_shared<bridge::Call>(std::move(call));
  // The Release is copied into the worker, so it does not depend on the entry in updates_.
  spawn([this, answer, events, install_now, release = *release](std::uint64_t worker) {
    auto staged = fetch_verified(release, events);
    std::optional<Failure> failure;
    if (const auto* f = failed(staged)) {
      failure = *f;
    } else if (install_now) {
      if (auto committed = std::get<StagedFile>(staged).commit(); const auto* f = failed(committed)) failure = *f;
    } else {
      // Kept by the updater, not by the task, so that shutdown removes it
      // even when the loop never runs the task.
      std::lock_guard lock(workers_mutex_);
      // The worker id is also the key that the posted task uses to take the file back.
      downloaded_.emplace(worker, std::make_shared<StagedFile>(std::move(std::get<StagedFile>(staged))));
    }
    post_([this, answer, worker, failure, install_now] {
      finish_worker(worker);
      downloading_ = false;
      if (failure) return answer->reject(failure->message);
      if (install_now) return answer->resolve(nullptr);
      std::shared_ptr<StagedFile> file;
      {
        std::lock_guard lock(workers_mutex_);
        // The file moves from downloaded_ into bytes_ under a new rid, which the page passes to
        // install as bytesRid.
        file = std::move(downloaded_.at(worker));
        downloaded_.erase(worker);
      }
      const auto rid = next_rid_++;
      bytes_.emplace(rid, std::move(file));
      answer->resolve(rid);
    });
  });
}

void Updater::install(bridge::Call& call) {
  // updateRid must name a held update but is not otherwise used.
  if (!held_update(arg(call, "updateRid"))) return call.reject("Pembaruan tidak dikenal");
  const auto bytes_rid = rid_of(arg(call, "bytesRid"));
  const auto found = bytes_rid ? bytes_.find(*bytes_rid) : bytes_.end();
  if (found == bytes_.end()) return call.reject("Unduhan pembaruan tidak dikenal");
  auto file = found->second;
  // The entry is erased before the commit starts, so a second install with the same bytesRid is
  // refused.
  bytes_.erase(found);
  auto answer = std::make_shared<bridge::Call>(std::move(call));
  spawn([this, answer, file](std::uint64_t worker) {
    auto committed = file->commit();
    std::optional<Failure> failure;
    if (const auto* f = failed(committed)) failure = *f;
    post_([this, answer, worker, failure] {
      finish_worker(worker);
      if (failure) return answer->reject(failure->message);
      answer->resolve(nullptr);
    });
  });
}

}  // namespace wirasta::update
