#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <pthread.h>
#include <thread>

#include "app/app.h"
#include "http/server.h"

int main(int argc, char** argv) {
  using namespace wirasta;
  CommandLine command_line;
  try {
    command_line = parse_command_line(argc, argv, [](const char* name) { return std::getenv(name); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wirasta-service: %s\n%s", e.what(), usage_text());
    return 2;
  }
  if (command_line.show_help) {
    std::fputs(usage_text(), stdout);
    return 0;
  }
  Settings& settings = command_line.settings;

  // Signals are taken by one waiting thread, never by a request thread in the
  // middle of a transaction; every thread started below inherits this mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    if (settings.db_path != ":memory:") {
      const auto folder = std::filesystem::path(settings.db_path).parent_path();
      if (!folder.empty()) std::filesystem::create_directories(folder);
    }
    const bool minimum_cost = settings.password_cost == PasswordCost::minimum;
    App app(settings, minimum_cost ? PasswordHasher::fastest() : PasswordHasher::interactive());
    HttpServer server(app);
    const int port = server.bind(settings.host, settings.port);
    std::fprintf(stderr, "wirasta-service: listening on http://%s:%d (database %s%s%s)\n", settings.host.c_str(), port,
                 settings.db_path.c_str(), settings.seed_demo ? ", demo data" : "",
                 minimum_cost ? ", passwords hashed at the minimum cost: for tests only" : "");

    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stop_signals, &signal);
      std::fprintf(stderr, "wirasta-service: stopping\n");
      server.stop();
    });
    server.run();
    // run() returns only after stop() or a listen failure; in the latter case
    // wake the waiting thread so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wirasta-service: %s\n", e.what());
    return 1;
  }
  return 0;
}
