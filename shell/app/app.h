#pragma once
// The application object: the build's settings turned into host options and
// the command bridge with the main window's services.
#include <functional>
#include <string_view>

#include "bridge/dispatcher.h"
#include "platform/host.h"

namespace wirasta::app {

class App {
 public:
  App();

  const bridge::Dispatcher& dispatcher() const { return dispatcher_; }
  platform::HostOptions host_options(bool automation) const;

  // Called when the page asks for a restart; ends the event loop.
  void on_restart(std::function<void()> end_loop) { end_loop_ = std::move(end_loop); }
  bool restart_requested() const { return restart_requested_; }

 private:
  bridge::Dispatcher dispatcher_;
  std::function<void()> end_loop_;
  bool restart_requested_ = false;
};

// Replaces the process with a fresh start of the same executable; returns
// only on failure.
void restart_process(char** argv);

}  // namespace wirasta::app
