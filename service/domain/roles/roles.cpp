#include "domain/roles/roles.h"

#include <algorithm>
#include <cctype>

namespace wirasta {

namespace {

std::set<std::string> keys_of(Database& db, const std::string& sql, const std::string& role_id) {
  std::set<std::string> keys;
  for (const Row& r : db.query(sql, {role_id})) keys.insert(r.text(0));
  return keys;
}

// `held` in the order of `catalogue`.
std::vector<std::string> in_catalogue_order(const std::vector<std::string>& catalogue,
                                            const std::set<std::string>& held) {
  std::vector<std::string> out;
  for (const std::string& key : catalogue) {
    if (held.contains(key)) out.push_back(key);
  }
  return out;
}

std::size_t template_position(const std::string& slug) {
  const auto& roles = default_roles();
  const auto it = std::find_if(roles.begin(), roles.end(), [&](const RoleTemplate& r) { return r.slug == slug; });
  return static_cast<std::size_t>(it - roles.begin());
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

nlohmann::json role_json(Database& db, const std::string& role_id) {
  auto role = db.query_one(
      "SELECT r.id, r.name, r.slug, r.is_system, (SELECT COUNT(*) FROM members m WHERE m.role_id = r.id)"
      " FROM roles r WHERE r.id = ?",
      {role_id});
  if (!role) return nullptr;
  const auto permissions = keys_of(db, "SELECT permission_key FROM role_permissions WHERE role_id = ?", role_id);
  const auto modules = keys_of(db, "SELECT module_key FROM role_modules WHERE role_id = ?", role_id);
  return {{"id", role->text(0)},
          {"name", role->text(1)},
          {"slug", role->text(2)},
          {"isSystem", role->integer(3) != 0},
          {"memberCount", role->integer(4)},
          {"permissions", in_catalogue_order(permission_keys(), permissions)},
          {"visible", in_catalogue_order(module_keys(), modules)}};
}

nlohmann::json role_list_json(Database& db, const std::string& organization_id) {
  struct Listed {
    std::string id, name, slug;
    bool is_system;
  };
  std::vector<Listed> roles;
  for (const Row& r : db.query("SELECT id, name, slug, is_system FROM roles WHERE organization_id = ?",
                               {organization_id})) {
    roles.push_back({r.text(0), r.text(1), r.text(2), r.integer(3) != 0});
  }
  std::sort(roles.begin(), roles.end(), [](const Listed& a, const Listed& b) {
    if (a.is_system != b.is_system) return a.is_system;
    if (a.is_system) return template_position(a.slug) < template_position(b.slug);
    const std::string x = lowered(a.name), y = lowered(b.name);
    return x != y ? x < y : a.id < b.id;
  });
  nlohmann::json list = nlohmann::json::array();
  for (const Listed& r : roles) list.push_back(role_json(db, r.id));
  return list;
}

nlohmann::json role_catalog_json() {
  nlohmann::json permissions = nlohmann::json::array();
  for (const std::string& key : permission_keys()) {
    permissions.push_back({{"key", key}, {"group", key.substr(0, key.find('.'))}});
  }
  nlohmann::json modules = nlohmann::json::array();
  for (const std::string& key : module_keys()) modules.push_back({{"key", key}});
  return {{"permissions", permissions}, {"modules", modules}};
}

const RoleTemplate& reset_template(const std::string& slug, bool is_system) {
  const auto& roles = default_roles();
  const std::size_t position = template_position(is_system ? slug : "employee");
  return roles.at(position < roles.size() ? position : template_position("employee"));
}

void store_role_rights(Database& db, const std::string& role_id, const std::set<std::string>& permissions,
                       const std::set<std::string>& modules) {
  db.run("DELETE FROM role_permissions WHERE role_id = ?", {role_id});
  db.run("DELETE FROM role_modules WHERE role_id = ?", {role_id});
  for (const std::string& key : permissions) {
    db.run("INSERT INTO role_permissions (role_id, permission_key) VALUES (?, ?)", {role_id, key});
  }
  for (const std::string& key : modules) {
    db.run("INSERT INTO role_modules (role_id, module_key) VALUES (?, ?)", {role_id, key});
  }
}

}  // namespace wirasta
