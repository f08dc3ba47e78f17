/*
 * Reads roles with their member counts, permissions and visible modules, and replaces a role's
 * rights. load_roles fetches the matching roles, then their permission and module rows, and joins
 * them in memory through an id-to-index map. role_json and role_list_json turn the results into
 * JSON with keys in catalogue order. reset_template picks the default role that a reset or a new
 * custom role starts from, falling back to the employee template.
 */
#include "domain/roles/roles.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace wirasta {

namespace {

// `held` in the order of `catalogue`.
std::vector<std::string> in_catalogue_order(const std::vector<std::string>& catalogue,
                                            const std::set<std::string>& held) {
  // Held keys missing from the catalogue are dropped, and the output follows catalogue order, not
  // set order.
  std::vector<std::string> out;
  for (const std::string& key : catalogue) {
    if (held.contains(key)) out.push_back(key);
  }
  return out;
}

// Returns default_roles().size() when no template has the slug.
std::size_t template_position(const std::string& slug) {
  const auto& roles = default_roles();
  const auto it = std::find_if(roles.begin(), roles.end(), [&](const RoleTemplate& r) { return r.slug == slug; });
  return static_cast<std::size_t>(it - roles.begin());
}

std::string lowered(std::string text) {
  // Only ASCII letters are lowercased; other bytes are left as they are.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

namespace {

struct StoredRole {
  std::string id, name, slug;
  bool is_system = false;
  std::int64_t member_count = 0;
  std::set<std::string> permissions, modules;
};

nlohmann::json stored_role_json(const StoredRole& r) {
  return {{"id", r.id},
          {"name", r.name},
          {"slug", r.slug},
          {"isSystem", r.is_system},
          {"memberCount", r.member_count},
          {"permissions", in_catalogue_order(permission_keys(), r.permissions)},
          {"visible", in_catalogue_order(module_keys(), r.modules)}};
}

// The roles matching `where` (a condition on `r` written by code) with
// everything role_json() shows, in three queries however many roles there are.
std::vector<StoredRole> load_roles(Database& db, const std::string& where, const std::string& value) {
  std::vector<StoredRole> roles;
  std::map<std::string, std::size_t> index;
  for (const Row& r : db.query("SELECT r.id, r.name, r.slug, r.is_system,"
                               " (SELECT COUNT(*) FROM members m WHERE m.role_id = r.id)"
                               " + (SELECT COUNT(*) FROM employees e WHERE e.role_id = r.id AND e.user_id IS NULL)"
                               " FROM roles r WHERE " +
                                   where,
                               {value})) {
    // Maps a role id to its position, so the permission and module rows below can be attached.
    index[r.text(0)] = roles.size();
    roles.push_back({r.text(0), r.text(1), r.text(2), r.integer(3) != 0, r.integer(4), {}, {}});
  }
  for (const Row& k :
       db.query("SELECT k.role_id, k.permission_key FROM role_permissions k JOIN roles r ON r.id = k.role_id"
                " WHERE " +
                    where,
                {value})) {
    // This query uses the same `where` as the first one, so every role_id it returns is in the
    // index.
    roles[index.at(k.text(0))].permissions.insert(k.text(1));
  }
  for (const Row& k : db.query("SELECT k.role_id, k.module_key FROM role_modules k JOIN roles r ON r.id = k.role_id"
                               " WHERE " +
                                   where,
                               {value})) {
    roles[index.at(k.text(0))].modules.insert(k.text(1));
  }
  return roles;
}

}  // namespace

nlohmann::json role_json(Database& db, const std::string& role_id) {
  const auto roles = load_roles(db, "r.id = ?", role_id);
  // An unknown id gives a JSON null.
  return roles.empty() ? nlohmann::json() : stored_role_json(roles.front());
}

nlohmann::json role_list_json(Database& db, const std::string& organization_id) {
  auto roles = load_roles(db, "r.organization_id = ?", organization_id);
  std::sort(roles.begin(), roles.end(), [](const StoredRole& a, const StoredRole& b) {
    // Built-in roles come first, in default_roles order; custom roles follow by case-insensitive
    // name, then by id.
    if (a.is_system != b.is_system) return a.is_system;
    if (a.is_system) return template_position(a.slug) < template_position(b.slug);
    const std::string x = lowered(a.name), y = lowered(b.name);
    return x != y ? x < y : a.id < b.id;
  });
  nlohmann::json list = nlohmann::json::array();
  for (const StoredRole& r : roles) list.push_back(stored_role_json(r));
  return list;
}

nlohmann::json role_catalog_json() {
  nlohmann::json permissions = nlohmann::json::array();
  for (const std::string& key : permission_keys()) {
    // The group is the part of the key before the first dot, or the whole key when it has no dot.
    permissions.push_back({{"key", key}, {"group", key.substr(0, key.find('.'))}});
  }
  nlohmann::json modules = nlohmann::json::array();
  for (const std::string& key : module_keys()) modules.push_back({{"key", key}});
  return {{"permissions", permissions}, {"modules", modules}};
}

const RoleTemplate& reset_template(const std::string& slug, bool is_system) {
  const auto& roles = default_roles();
  const std::size_t position = template_position(is_system ? slug : "employee");
  // A custom role, or a built-in slug with no template, falls back to the employee template.
  return roles.at(position < roles.size() ? position : template_position("employee"));
}

void store_role_rights(Database& db, const std::string& role_id, const std::set<std::string>& permissions,
                       const std::set<std::string>& modules) {
  // Rights are replaced by deleting and then inserting; the role route handlers call this inside a
  // Transaction, so a half-written set is never committed.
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
