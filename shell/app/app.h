#pragma once
// The application object: the build's settings turned into host options and
// the command bridge with the main window's services.
#include <functional>
#include <string>
#include <string_view>

#include "bridge/dispatcher.h"
#include "platform/host.h"
#include "update/updater_commands.h"

namespace wirasta::app {

class App {
 public:
  App();

  const bridge::Dispatcher& dispatcher() const { return dispatcher_; }
  platform::HostOptions host_options(bool automation) const;

  // Called when the page asks for a restart; ends the event loop.
  void on_restart(std::function<void()> end_loop) { end_loop_ = std::move(end_loop); }
  bool restart_requested() const { return restart_requested_; }

  // The updater's work answers through the host's event loop.
  void attach(platform::Host& host);
  // Once the loop has ended: stop update work before the host goes.
  void detach();

 private:
  bridge::Dispatcher dispatcher_;
  update::Updater updater_;
  std::function<void()> end_loop_;
  bool restart_requested_ = false;
};

// The executable's path, read at start: after an update has replaced the
// file, this path names the new version while /proc/self/exe still names the
// old, deleted one.
std::string executable_path();

// Starts the executable again with the same arguments and environment; the
// caller then ends. False (with errno set) when it could not be started.
bool start_again(const std::string& executable, char** argv);

}  // namespace wirasta::app
