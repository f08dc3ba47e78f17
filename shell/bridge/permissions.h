#pragma once
// The commands a window's page may call; the bridge refuses all others
// before looking for a handler.
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace wirasta::bridge {

class PermissionSet {
 public:
  PermissionSet(std::initializer_list<std::string_view> commands);
  bool allows(std::string_view command) const;

 private:
  std::set<std::string, std::less<>> commands_;
};

// The main window on desktop targets: updates and restart; position,
// notifications and process exit stay out.
const PermissionSet& main_window_permissions();

}  // namespace wirasta::bridge
