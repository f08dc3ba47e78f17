/*
 * Builds the application's wiring: the updater's configuration from the build settings, a
 * dispatcher holding the main window's permission set with the updater's and restart commands, and
 * the host options that decide which origins may reach the bridge. App is attached to a host so
 * update work can post its results, and detached once the loop ends but before the host is
 * destroyed. A restart is only a flag plus a request to end the loop; start_again then spawns the
 * executable after the loop has finished.
 */
#include "app/app.h"

#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "build_settings.h"
#include "update/updater_commands.h"

namespace wirasta::app {

namespace {
constexpr std::string_view scheme = "wirasta";
constexpr std::string_view scheme_host = "app";
constexpr std::string_view dev_origin = "http://127.0.0.1:1420";

// The update settings of the build. Test builds may point the updater at a
// loopback server with a throwaway key; release builds read no environment.
update::UpdaterConfig updater_config() {
  update::UpdaterConfig config;
  config.endpoint = settings::update_endpoint;
  config.public_key = settings::update_public_key;
  // In builds without automation this block is discarded at compile time, so these environment
  // variables are never read.
  if constexpr (settings::automation) {
    if (const char* endpoint = std::getenv("WIRASTA_TEST_UPDATE_ENDPOINT")) config.endpoint = endpoint;
    if (const char* key = std::getenv("WIRASTA_TEST_UPDATE_PUBLIC_KEY")) config.public_key = key;
    config.allow_loopback_http = true;
  }
  config.current_version = settings::version;
  config.target = update::build_target();
  config.executable = executable_path();
  return config;
}

}  // namespace

// The dispatcher keeps a pointer to the permission set, which is a function-local static and so
// outlives the App.
App::App() : dispatcher_(bridge::main_window_permissions()), updater_(updater_config()) {
  updater_.add_commands(dispatcher_);
  // The call never answers: the process is replaced once the loop has ended.
  dispatcher_.add("plugin:process|restart", [this](bridge::Call&) {
    restart_requested_ = true;
    // end_loop_ stays empty until on_restart is called; a restart asked for before then only sets
    // the flag.
    if (end_loop_) end_loop_();
  });
}

void App::attach(platform::Host& host) {
  // The host is captured by reference, so detach must clear this hook before the host is
  // destroyed.
  updater_.set_post([&host](std::function<void()> task) { host.post(std::move(task)); });
}

void App::detach() {
  updater_.shutdown();
  updater_.set_post(nullptr);
}

platform::HostOptions App::host_options(bool automation) const {
  platform::HostOptions options;
  options.app_id = settings::app_id;
  options.app_name = settings::product_name;
  options.app_version = settings::version;
  options.window = {std::string(settings::product_name), 1440, 900, 1024, 700};
  options.scheme = scheme;
  options.scheme_host = scheme_host;
  const std::string app_origin = std::string(scheme) + "://" + std::string(scheme_host);
  if constexpr (settings::dev_server) {
    options.start_url = std::string(dev_origin) + "/";
    options.bridge_origins = {std::string(dev_origin), app_origin};
  } else {
    options.start_url = app_origin + "/";
    options.bridge_origins = {app_origin};
  }
  options.files = &embed::interface_files();
  options.automation = automation;
  return options;
}

std::string executable_path() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  // On failure this is an empty string, which start_again refuses with ENOENT.
  return error ? std::string() : path.string();
}

bool start_again(const std::string& executable, char** argv) {
  if (executable.empty()) {
    errno = ENOENT;
    return false;
  }
  pid_t child = 0;
  // posix_spawn returns its error instead of setting errno, so the value is copied into errno for
  // the caller's strerror.
  const int error = ::posix_spawn(&child, executable.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) errno = error;
  return error == 0;
}

}  // namespace wirasta::app
