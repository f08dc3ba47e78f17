#pragma once
// What the application needs from a windowing platform: one main window with
// a web view that is served the interface's origin from the file table and
// carries the command bridge. Implemented per platform (platform/gtk/).
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bridge/dispatcher.h"
#include "embed/file_table.h"

namespace wirasta::platform {

struct WindowOptions {
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
};

struct HostOptions {
  std::string app_id;       // names the per-user data folder
  std::string app_name;
  std::string app_version;
  WindowOptions window;
  std::string scheme;       // served from `files`, with host `scheme_host`
  std::string scheme_host;
  std::string start_url;
  std::vector<std::string> bridge_origins;  // pages allowed to call commands
  const embed::FileTable* files = nullptr;
  bool automation = false;  // wait for WebKitWebDriver to ask for the window
};

class Host {
 public:
  virtual ~Host() = default;
  // Runs the event loop until the main window closes or quit() is called.
  virtual void run() = 0;
  virtual void quit() = 0;
  // Runs `task` on the event loop's thread at a later turn of the loop; may
  // be called from any thread. Tasks run in the order they were posted and
  // never once the host is gone.
  virtual void post(std::function<void()> task) = 0;
};

struct StartError {
  std::string message;
};

std::variant<std::unique_ptr<Host>, StartError> create_host(const HostOptions& options,
                                                            const bridge::Dispatcher& dispatcher);

}  // namespace wirasta::platform
