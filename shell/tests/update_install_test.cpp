/*
 * Drives the updater's four bridge commands through a Dispatcher and checks what becomes of a
 * throwaway executable in a temp folder. A local TestServer serves a signed manifest and a new
 * program. The updater posts its worker results into `Loop`, and `call` spins that loop on the
 * test thread until the reply settles, so answers and events all arrive on one thread. `check`
 * must come first: the rid it returns is the handle the download and install commands take. Every
 * failure case must leave the old program in place and no other file in the folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "bridge/dispatcher.h"
#include "bridge/permissions.h"
#include "update/install_linux.h"
#include "update/updater_commands.h"
#include "update_test_server.h"
#include "update_test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace wirasta;
using update::testing::TestKey;
using update::testing::TestServer;

// The event loop stand-in: tasks posted from workers run on the test thread.
class Loop {
 public:
  // Workers call `post` from their own threads. The lock guards the queue, and the notify wakes a
  // waiting `run_until`.
  void post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    ready_.notify_one();
  }
  // Runs tasks until `done` holds; false after 20 s without it.
  bool run_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // `done` is tested before each wait, so nothing runs once it holds. The 20 s deadline covers
    // the whole call, not each task.
    while (!done()) {
      std::unique_lock lock(mutex_);
      if (!ready_.wait_until(lock, deadline, [&] { return !tasks_.empty(); })) return false;
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      // The lock is released before the task runs, so a task that posts further tasks does not
      // block on the mutex.
      lock.unlock();
      task();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

// An Answer is settled once either field is set. `Reply` writes into it.
struct Answer {
  std::optional<json> resolved;
  std::optional<std::string> rejected;
  bool settled() const { return resolved || rejected; }
};

// Holds a reference to its Answer. `call` keeps each Answer in a shared_ptr inside `answers_`, so
// it stays alive even when a call that did not wait is answered later.
class Reply : public bridge::Reply {
 public:
  explicit Reply(Answer& answer) : answer_(answer) {}
  void resolve(const json& result) override { answer_.resolved = result; }
  void reject(std::string_view message) override { answer_.rejected = std::string(message); }

 private:
  Answer& answer_;
};

class Sink : public bridge::EventSink {
 public:
  // `seq` must equal the number of events already delivered, so events are numbered from 0 with no
  // gaps. The channel id is ignored.
  void deliver(std::int64_t, std::uint64_t seq, const json& event) override {
    EXPECT_EQ(seq, events.size());
    events.push_back(event);
  }
  std::vector<json> events;
};

// Reads the whole file as bytes. A missing file yields an empty string.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const std::string old_program = "#!/bin/sh\necho 0.2.9\n";
const std::string new_program = [] {
  std::string s = "#!/bin/sh\necho 0.3.0\n";
  // Padding with '#' makes the new program 200000 bytes. After the newline each '#' is a shell
  // comment, so the script still only echoes.
  s.resize(200000, '#');
  return s;
}();

class UpdaterTest : public ::testing::Test {
 protected:
  // The server's body is the new program, and the dispatcher starts with the main window's
  // permissions.
  UpdaterTest() : server_(new_program), dispatcher_(bridge::main_window_permissions()) {}

  void SetUp() override {
    // The pid in the folder name keeps concurrent test processes apart. `remove_all` clears
    // anything an earlier run left behind.
    dir_ = fs::temp_directory_path() / ("wirasta-update-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    executable_ = dir_ / "wirasta";
    std::ofstream(executable_, std::ios::binary) << old_program;
    fs::permissions(executable_, fs::perms(0755));
    // The manifest points at "/whole" with `key_`'s signature over the new program. Tests edit
    // `manifest_` afterwards.
    manifest_ = {{"version", "0.3.0"}, {"notes", "Perbaikan kecil"}, {"pub_date", "2026-12-01T08:00:00Z"},
                 {"platforms", {{"linux-x86_64", {{"url", server_.url("/whole")}, {"signature", key_.sign(new_program)}}}}}};
    // The handler serializes `manifest_` on every request, so a test's edit takes effect at its
    // next check.
    server_.server().Get("/latest.json", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(manifest_.dump(), "application/json");
    });
    make_updater(key_.setting());
  }
  void TearDown() override {
    // The updater is destroyed before its folder is removed.
    updater_.reset();
    fs::remove_all(dir_);
  }

  void make_updater(const std::string& key) {
    updater_.reset();
    // A fresh Dispatcher is made after the old updater is gone, and the new updater registers its
    // commands on it.
    dispatcher_ = bridge::Dispatcher(bridge::main_window_permissions());
    updater_ = std::make_unique<update::Updater>(update::UpdaterConfig{
        server_.url("/latest.json"), key, "0.2.9", "linux-x86_64", executable_.string(), true});
    // Worker results go into `loop_`, so they run only while `run_until` spins.
    updater_->set_post([this](std::function<void()> task) { loop_.post(std::move(task)); });
    updater_->add_commands(dispatcher_);
  }

  // With `wait` false the command is dispatched and the still-unsettled answer is returned. Tests
  // use this to start a download that keeps running.
  Answer call(const std::string& command, const json& args, bool wait = true) {
    auto answer = std::make_shared<Answer>();
    const json message = {{"id", 1}, {"cmd", command}, {"args", args}};
    dispatcher_.dispatch(message.dump(), std::make_unique<Reply>(*answer), sink_);
    answers_.push_back(answer);
    if (wait) {
      EXPECT_TRUE(loop_.run_until([&] { return answer->settled(); })) << command;
    }
    return *answer;
  }
  // When no update is offered, the failure is recorded and 0 is returned, so later calls go on
  // with rid 0.
  std::int64_t check() {
    const auto answer = call("plugin:updater|check", json::object());
    if (!answer.resolved || !answer.resolved->is_object()) {
      ADD_FAILURE() << "no update offered: " << answer.rejected.value_or("null");
      return 0;
    }
    return (*answer.resolved)["rid"].get<std::int64_t>();
  }
  // The folder holds the executable and nothing else.
  void expect_folder_clean() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"wirasta"});
  }

  TestKey key_ = TestKey::make();
  TestServer server_;
  json manifest_;
  fs::path dir_, executable_;
  Loop loop_;
  Sink sink_;
  bridge::Dispatcher dispatcher_;
  std::unique_ptr<update::Updater> updater_;
  std::vector<std::shared_ptr<Answer>> answers_;
};

TEST_F(UpdaterTest, CheckOffersOnlyANewerVersion) {
  // An offer carries a positive rid, the manifest's version, notes and date, and the whole
  // manifest as rawJson.
  const auto offered = call("plugin:updater|check", json::object());
  ASSERT_TRUE(offered.resolved) << offered.rejected.value_or("");
  const auto& d = *offered.resolved;
  EXPECT_GT(d["rid"].get<std::int64_t>(), 0);
  EXPECT_EQ(d["version"], "0.3.0");
  EXPECT_EQ(d["currentVersion"], "0.2.9");
  EXPECT_EQ(d["date"], "2026-12-01T08:00:00Z");
  EXPECT_EQ(d["body"], "Perbaikan kecil");
  EXPECT_EQ(d["rawJson"], manifest_);

  // An equal or lower version resolves to null, meaning no update.
  for (const char* version : {"0.2.9", "0.2.8"}) {
    manifest_["version"] = version;
    EXPECT_EQ(call("plugin:updater|check", json::object()).resolved, json(nullptr)) << version;
  }
  // An unparseable or empty version rejects the check.
  for (const char* version : {"abc", ""}) {
    manifest_["version"] = version;
    EXPECT_TRUE(call("plugin:updater|check", json::object()).rejected) << version;
  }
}

// Installs over the executable in one command. `onEvent` with a `__channel` makes the updater send
// its progress to `sink_`.
TEST_F(UpdaterTest, InstallsTheVerifiedProgramOverTheExecutable) {
  const auto rid = check();
  const auto answer =
      call("plugin:updater|download_and_install", {{"rid", rid}, {"onEvent", {{"__channel", 3}}}});
  ASSERT_TRUE(answer.resolved) << answer.rejected.value_or("");
  EXPECT_EQ(read_file(executable_), new_program);
  // The replaced executable keeps mode 0755.
  EXPECT_EQ(fs::status(executable_).permissions() & fs::perms::all, fs::perms(0755));
  expect_folder_clean();

  // Events run Started with the content length, then Progress entries whose chunkLength values sum
  // to the program size, then Finished.
  ASSERT_GE(sink_.events.size(), 3u);
  EXPECT_EQ(sink_.events.front(), json({{"event", "Started"}, {"data", {{"contentLength", new_program.size()}}}}));
  EXPECT_EQ(sink_.events.back(), json({{"event", "Finished"}}));
  std::uint64_t sum = 0;
  for (std::size_t i = 1; i + 1 < sink_.events.size(); ++i) {
    EXPECT_EQ(sink_.events[i]["event"], "Progress");
    sum += sink_.events[i]["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(sum, new_program.size());
}

TEST_F(UpdaterTest, DownloadThenInstallInTwoSteps) {
  const auto rid = check();
  // `download` resolves with a handle to the bytes and leaves the executable untouched until
  // `install` receives both handles.
  const auto bytes = call("plugin:updater|download", {{"rid", rid}, {"onEvent", {{"__channel", 1}}}});
  ASSERT_TRUE(bytes.resolved) << bytes.rejected.value_or("");
  EXPECT_EQ(read_file(executable_), old_program);
  const auto installed = call("plugin:updater|install", {{"updateRid", rid}, {"bytesRid", *bytes.resolved}});
  ASSERT_TRUE(installed.resolved) << installed.rejected.value_or("");
  EXPECT_EQ(read_file(executable_), new_program);
  expect_folder_clean();
  // A second install with the same handles is rejected, so the handles are used up by the first.
  EXPECT_TRUE(call("plugin:updater|install", {{"updateRid", rid}, {"bytesRid", *bytes.resolved}}).rejected);
}

TEST_F(UpdaterTest, EveryFailureLeavesTheExecutableAndItsFolderAlone) {
  const auto other = TestKey::make();
  std::string flipped = new_program;
  flipped[100] ^= 1;
  struct Case {
    const char* name;
    std::string path;
    std::string signature;
  };
  // The cases are a signature from another key, a valid signature over a one-bit change, an
  // undecodable signature, a short body and a 404. None of them may reach the executable or leave
  // a staged file.
  const Case cases[] = {
      {"another key", "/whole", other.sign(new_program)},
      {"flipped byte", "/whole", key_.sign(flipped)},
      {"garbage signature", "/whole", "%%%"},
      {"short body", "/short", key_.sign(new_program)},
      {"404", "/missing", key_.sign(new_program)},
  };
  for (const auto& c : cases) {
    manifest_["platforms"]["linux-x86_64"] = {{"url", server_.url(c.path)}, {"signature", c.signature}};
    const auto rid = check();
    // Without `onEvent` the command is still answered; only its result is checked.
    EXPECT_TRUE(call("plugin:updater|download_and_install", {{"rid", rid}}).rejected) << c.name;
    EXPECT_EQ(read_file(executable_), old_program) << c.name;
    expect_folder_clean();
  }
}

TEST_F(UpdaterTest, RefusesUnknownHandlesAndASecondDownload) {
  EXPECT_TRUE(call("plugin:updater|download_and_install", {{"rid", 99}}).rejected);
  // A rid passed as a string is rejected just like an unknown number.
  EXPECT_TRUE(call("plugin:updater|download_and_install", {{"rid", "1"}}).rejected);
  EXPECT_TRUE(call("plugin:updater|install", {{"updateRid", 99}, {"bytesRid", 98}}).rejected);

  manifest_["platforms"]["linux-x86_64"]["url"] = server_.url("/slow");
  const auto rid = check();
  // "/slow" keeps this first download running, so the rid is busy when the second call arrives and
  // that call is rejected.
  call("plugin:updater|download_and_install", {{"rid", rid}}, false);
  const auto second = call("plugin:updater|download_and_install", {{"rid", rid}});
  ASSERT_TRUE(second.rejected);
  EXPECT_NE(second.rejected->find("sedang"), std::string::npos);
}

TEST_F(UpdaterTest, ShutdownCancelsADownloadAndRemovesItsFile) {
  manifest_["platforms"]["linux-x86_64"]["url"] = server_.url("/slow");
  const auto rid = check();
  call("plugin:updater|download_and_install", {{"rid", rid}, {"onEvent", {{"__channel", 1}}}}, false);
  // The first event means the download has started. By then a staged file exists beside the
  // executable.
  ASSERT_TRUE(loop_.run_until([&] { return !sink_.events.empty(); }));  // Started: the file exists
  bool staged = false;
  for (const auto& entry : fs::directory_iterator(dir_)) staged = staged || entry.path().filename() != "wirasta";
  EXPECT_TRUE(staged);
  // `shutdown` must cancel the transfer and remove the staged file before it returns, because the
  // checks below run without spinning the loop.
  updater_->shutdown();
  EXPECT_EQ(read_file(executable_), old_program);
  expect_folder_clean();
}

TEST_F(UpdaterTest, WithoutAUsableKeyEveryCommandIsRefused) {
  // Both an empty key setting and a base64 setting that is not a key must make every command
  // reject with the same message.
  for (const char* key : {"", "bm90IGEga2V5"}) {
    make_updater(key);
    for (const char* command : {"plugin:updater|check", "plugin:updater|download", "plugin:updater|install",
                                "plugin:updater|download_and_install"}) {
      const auto answer = call(command, {{"rid", 1}});
      ASSERT_TRUE(answer.rejected) << command;
      EXPECT_EQ(*answer.rejected, "Pembaruan aplikasi belum tersedia di versi ini.");
    }
  }
}

// A folder the program may not write into fails clearly and leaves nothing.
TEST_F(UpdaterTest, AnUnwritableFolderFailsClearly) {
  ::chmod(dir_.c_str(), 0555);
  // Creating a staged file in a 0555 folder must fail with a message containing "tidak bisa
  // ditulis".
  const auto attempt = [&] {
    auto staged = update::StagedFile::create(executable_.string());
    const auto* failure = update::failed(staged);
    return failure && failure->message.find("tidak bisa ditulis") != std::string::npos;
  };
  // Root is not bound by directory mode bits, so under root the attempt runs in a forked child
  // that first drops to uid and gid 65534.
  if (::geteuid() != 0) {
    EXPECT_TRUE(attempt());
  } else {
    // root writes anywhere: try as an ordinary user in a child process
    const pid_t child = ::fork();
    if (child == 0) {
      // setgid comes before setuid, because once the uid is no longer root the process may not
      // change its gid.
      const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && attempt();
      ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ::chmod(dir_.c_str(), 0755);
  // The folder's mode is restored so it can be listed here and removed in TearDown. The attempt
  // must have left nothing in it.
  expect_folder_clean();
}

}  // namespace
