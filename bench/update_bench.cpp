// Figures of the updater, printed by bench/update.sh:
//   update_bench verify <file> <public-key-b64> <signature-b64>
//     verification throughput, the file fed in 64 KiB pieces as a download
//     would (best of three runs, MB/s)
//   update_bench install <manifest-url> <public-key-b64> <executable>
//     check + download_and_install through the update commands, and the
//     growth of peak resident memory over the artifact's size
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "bridge/dispatcher.h"
#include "bridge/permissions.h"
#include "update/minisign.h"
#include "update/updater_commands.h"

namespace {

using namespace wirasta;
using nlohmann::json;

// Decodes the key and signature once, then times three separate verifications of the same file and
// prints the fastest rate. A decode, start or final-check failure prints to stderr and returns 1
// before any figure is printed.
int verify(const char* path, const char* key_text, const char* signature_text) {
  auto key = update::decode_public_key(key_text);
  auto signature = update::decode_signature(signature_text);
  if (update::failed(key) || update::failed(signature)) return std::fprintf(stderr, "bad key or signature\n"), 1;
  // Used only to label the printed line.
  const bool hashed = std::get<update::Signature>(signature).kind == update::SignatureKind::Hashed;
  std::vector<std::uint8_t> piece(64 << 10);
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    // Each run gets a new verifier and a freshly opened stream, so every run reads the whole file
    // from its start.
    auto verifier = update::StreamVerifier::start(std::get<update::PublicKey>(key), std::get<update::Signature>(signature));
    if (update::failed(verifier)) return std::fprintf(stderr, "%s\n", update::failed(verifier)->message.c_str()), 1;
    auto& v = std::get<update::StreamVerifier>(verifier);
    std::ifstream in(path, std::ios::binary);
    std::uint64_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    // read() fails on the last short piece but still sets gcount(), so the second test feeds that
    // tail; the loop ends when a read yields nothing. Example: a 150 KiB file is fed as 64, 64 and
    // 22 KiB.
    while (in.read(reinterpret_cast<char*>(piece.data()), piece.size()) || in.gcount() > 0) {
      v.update({piece.data(), static_cast<std::size_t>(in.gcount())});
      total += in.gcount();
    }
    const bool ok = v.finish();
    // The timing includes finish(), so the final check counts against the rate.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!ok) return std::fprintf(stderr, "signature refused\n"), 1;
    // Millions of bytes per second: 200,000,000 bytes in 0.5 s gives 400 MB/s.
    best = std::max(best, total / 1e6 / took.count());
  }
  std::printf("verify %s: %.0f MB/s\n", hashed ? "ED (BLAKE2b-512 prehash)" : "Ed (whole file)", best);
  return 0;
}

// Returns the number after a field name in /proc/self/status, or -1 when no line starts with that
// field. Example: "VmRSS:   12345 kB" gives 12345, because stol skips the leading spaces and stops
// at " kB".
long status_kib(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// A single-threaded task queue: tasks posted from any thread run one at a time on whichever thread
// calls run_until.
struct Loop {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::function<void()>> tasks;
  void post(std::function<void()> task) {
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
    ready.notify_one();
  }
  // done is checked only between tasks, so the caller regains control right after the task that
  // satisfied it.
  void run_until(const std::function<bool()>& done) {
    while (!done()) {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return !tasks.empty(); });
      auto task = std::move(tasks.front());
      tasks.pop_front();
      // The lock is released before the task runs, so a task can post further tasks without
      // blocking on the mutex.
      lock.unlock();
      task();
    }
  }
};

// call pumps the loop until either field is set.
struct Answer {
  std::optional<json> resolved;
  std::optional<std::string> rejected;
};

// Holds a reference to an Answer on the caller's stack; call keeps that Answer alive until
// run_until sees it filled.
struct Reply : bridge::Reply {
  explicit Reply(Answer& a) : answer(a) {}
  void resolve(const json& result) override { answer.resolved = result; }
  void reject(std::string_view message) override { answer.rejected = std::string(message); }
  Answer& answer;
};

// Counts each delivered event and ignores its content.
struct Sink : bridge::EventSink {
  std::uint64_t events = 0;
  void deliver(std::int64_t, std::uint64_t, const json&) override { ++events; }
};

int install(const char* manifest_url, const char* key_text, const char* executable) {
  Loop loop;
  Sink sink;
  bridge::Dispatcher dispatcher(bridge::main_window_permissions());
  update::Updater updater({manifest_url, key_text, "0.2.9", "linux-x86_64", executable, true});
  // Whatever the updater posts runs on this thread inside run_until.
  updater.set_post([&loop](std::function<void()> task) { loop.post(std::move(task)); });
  updater.add_commands(dispatcher);
  // Dispatches one JSON command and pumps the loop until it answers; a rejection is printed with
  // the command name and still returned.
  auto call = [&](const json& message) {
    Answer answer;
    dispatcher.dispatch(message.dump(), std::make_unique<Reply>(answer), sink);
    loop.run_until([&] { return answer.resolved || answer.rejected; });
    if (answer.rejected) std::fprintf(stderr, "%s: %s\n", message["cmd"].get<std::string>().c_str(), answer.rejected->c_str());
    return answer;
  };
  const auto offered = call({{"id", 1}, {"cmd", "plugin:updater|check"}, {"args", json::object()}});
  // A rejection, or any result that is not an object, returns 1 before any measurement.
  if (!offered.resolved || !offered.resolved->is_object()) return 1;

  const long before = status_kib("VmRSS:");
  // Writing 5 makes the kernel set VmHWM back to the current resident size, so the later VmHWM
  // read covers only the install.
  std::ofstream("/proc/self/clear_refs") << "5";  // peak resident memory starts again from here
  const auto start = std::chrono::steady_clock::now();
  // Passes back the rid taken from the check answer.
  const auto done = call({{"id", 2},
                          {"cmd", "plugin:updater|download_and_install"},
                          {"args", {{"rid", (*offered.resolved)["rid"]}, {"onEvent", {{"__channel", 1}}}}}});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!done.resolved) return 1;
  const long peak = status_kib("VmHWM:");
  struct stat info {};
  ::stat(executable, &info);
  // VmRSS and VmHWM are in KiB: a peak 51200 KiB above the start is 52,428,800 bytes (50 MiB), and
  // the ratio divides that by the installed executable's size.
  const double growth = (peak - before) * 1024.0;
  std::printf("install %.0f MB from loopback: %.2f s, %llu channel events, peak memory growth %.1f MiB = %.3f x artifact size\n",
              info.st_size / 1e6, took.count(), static_cast<unsigned long long>(sink.events), growth / (1 << 20),
              growth / static_cast<double>(info.st_size));
  return 0;
}

}  // namespace

// A mode needs exactly four arguments after the program name; anything else prints usage and
// returns 2.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "verify" && argc == 5) return verify(argv[2], argv[3], argv[4]);
  if (mode == "install" && argc == 5) return install(argv[2], argv[3], argv[4]);
  std::fprintf(stderr, "usage: update_bench verify <file> <key> <signature> | install <manifest-url> <key> <executable>\n");
  return 2;
}
