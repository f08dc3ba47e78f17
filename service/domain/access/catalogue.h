#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wirasta {

// Every module key, in the order `me` lists them.
const std::vector<std::string>& module_keys();

// Every permission key a role may hold (`<group>.<action>`).
const std::vector<std::string>& permission_keys();

// A role every new organization starts with.
struct RoleTemplate {
  std::string slug;
  std::string name;
  std::vector<std::string> modules;
  std::vector<std::string> permissions;
};

// The owner role (slug `admin`, everything) first, then one role per staff persona.
const std::vector<RoleTemplate>& default_roles();

}  // namespace wirasta
