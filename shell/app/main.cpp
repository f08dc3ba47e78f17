#include <cerrno>
#include <cstring>
#include <string>
#include <iostream>
#include <string_view>
#include <variant>

#include "app/app.h"
#include "build_settings.h"

namespace {

// WebKitWebDriver starts the executable with --automation; only builds made
// for tests listen to it. Release builds read no command line at all.
bool automation_requested(int argc, char** argv) {
  if constexpr (!wirasta::settings::automation) return false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string executable = wirasta::app::executable_path();
  wirasta::app::App app;
  auto created = wirasta::platform::create_host(app.host_options(automation_requested(argc, argv)), app.dispatcher());
  if (auto* error = std::get_if<wirasta::platform::StartError>(&created)) {
    std::cerr << "Wirasta: " << error->message << "\n";
    return 1;
  }
  auto host = std::move(std::get<std::unique_ptr<wirasta::platform::Host>>(created));
  app.on_restart([&host] { host->quit(); });
  app.attach(*host);
  host->run();
  // Closing the window ends a running download; its staged file goes.
  app.detach();
  host.reset();

  if (app.restart_requested()) {
    if (wirasta::app::start_again(executable, argv)) return 0;
    std::cerr << "Wirasta: gagal memulai ulang aplikasi: " << std::strerror(errno) << "\n";
    return 1;
  }
  return 0;
}
