/*
 * Keeps an allow-list of command names in an ordered set with a transparent comparator, so lookups
 * take a string_view without building a string. The main window's set is a static built once, on
 * first use.
 */
#include "bridge/permissions.h"

namespace wirasta::bridge {

PermissionSet::PermissionSet(std::initializer_list<std::string_view> commands) {
  for (auto command : commands) commands_.emplace(command);
}

bool PermissionSet::allows(std::string_view command) const { return commands_.find(command) != commands_.end(); }

const PermissionSet& main_window_permissions() {
  static const PermissionSet set{
      "plugin:updater|check",   "plugin:updater|download",          "plugin:updater|install",
      "plugin:updater|download_and_install", "plugin:process|restart",
  };
  return set;
}

}  // namespace wirasta::bridge
