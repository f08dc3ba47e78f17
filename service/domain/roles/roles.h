#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "db/database.h"
#include "domain/access/catalogue.h"

namespace wirasta {

// One role as the role editor reads it: `id`, `name`, `slug`, `isSystem`,
// `memberCount` (everyone who holds it: members with or without an employee
// record, whatever their status), `permissions` and `visible` (catalogue order).
nlohmann::json role_json(Database& db, const std::string& role_id);
// Built-in roles in template order, then custom roles by name.
nlohmann::json role_list_json(Database& db, const std::string& organization_id);
// Every permission with its `group` (the key before the first dot), every module.
nlohmann::json role_catalog_json();

// What a reset restores: a built-in role's own template; for a custom role the
// template of "Karyawan", which new custom roles also start from.
const RoleTemplate& reset_template(const std::string& slug, bool is_system);

// Replaces the role's permissions and modules.
void store_role_rights(Database& db, const std::string& role_id, const std::set<std::string>& permissions,
                       const std::set<std::string>& modules);

}  // namespace wirasta
