#include "update/updater_commands.h"

namespace wirasta::update {

namespace {
constexpr std::string_view not_available = "Pembaruan aplikasi belum tersedia di versi ini.";
}

void add_updater_commands(bridge::Dispatcher& dispatcher) {
  for (const char* command : {"plugin:updater|check", "plugin:updater|download", "plugin:updater|install",
                              "plugin:updater|download_and_install"}) {
    dispatcher.add(command, [](bridge::Call& call) { call.reject(not_available); });
  }
}

}  // namespace wirasta::update
