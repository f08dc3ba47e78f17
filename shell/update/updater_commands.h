#pragma once
// The update commands of the main window. Network and disk work runs on a
// worker thread; every answer and channel event goes back to the event loop
// through `post`, in the order it was produced.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "bridge/dispatcher.h"
#include "update/install_linux.h"
#include "update/manifest.h"
#include "update/minisign.h"
#include "update/version.h"

namespace wirasta::update {

struct UpdaterConfig {
  std::string endpoint;
  std::string public_key;  // base64 of the key file; empty or unreadable: updating is off
  std::string current_version;
  std::string target;      // manifest key, for example "linux-x86_64"
  std::string executable;  // the path the program was started from
  bool allow_loopback_http = false;
};

// Runs a task on the event loop's thread, later, in posting order.
using Post = std::function<void(std::function<void()>)>;

class Updater {
 public:
  explicit Updater(UpdaterConfig config);
  ~Updater();
  Updater(const Updater&) = delete;
  Updater& operator=(const Updater&) = delete;

  void set_post(Post post) { post_ = std::move(post); }
  void add_commands(bridge::Dispatcher& dispatcher);
  // Cancels running work and waits for it; staged files are removed.
  // Call while the event loop's objects still exist, after the loop ended.
  void shutdown();

 private:
  void check(bridge::Call& call);
  void download_and_install(bridge::Call& call);
  void download(bridge::Call& call);
  void install(bridge::Call& call);
  // Download and verify; then either replace the executable or keep the
  // verified file for `install`.
  void run_download(bridge::Call& call, bool install_now);

  // Starts `work` on a thread of its own; `work` ends by posting its answer.
  void spawn(std::function<void(std::uint64_t worker)> work);
  void finish_worker(std::uint64_t worker);
  // Download + verify into a staged file beside the executable, reporting
  // Started / Progress / Finished on `channel` (which may be absent).
  Outcome<StagedFile> fetch_verified(const Release& release, std::shared_ptr<bridge::Channel> channel);
  const Release* held_update(const nlohmann::json& rid) const;

  UpdaterConfig config_;
  std::optional<PublicKey> key_;
  std::optional<Version> current_;
  Post post_;
  std::atomic<bool> cancelled_{false};
  std::map<std::uint64_t, Release> updates_;                 // by rid
  std::map<std::uint64_t, std::shared_ptr<StagedFile>> bytes_;  // verified downloads, by rid
  std::uint64_t next_rid_ = 1;
  bool downloading_ = false;
  std::mutex workers_mutex_;
  std::map<std::uint64_t, std::thread> workers_;
  std::map<std::uint64_t, std::shared_ptr<StagedFile>> downloaded_;  // by worker, until its answer runs
  std::uint64_t next_worker_ = 1;
};

}  // namespace wirasta::update
