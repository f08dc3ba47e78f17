/*
 * Handles the role editor's HTTP routes: listing roles with the permission catalogue, creating,
 * renaming, changing rights, resetting and deleting. Each change runs inside a Transaction that
 * reads the role through role_json, checks its rules, writes rows, records an audit entry, and
 * commits before the response is sent. Built-in roles cannot be renamed or deleted. The admin role
 * must keep role.manage, organization.manage and the roles module.
 */
#include "domain/roles/role_routes.h"

#include <algorithm>

#include "app/app.h"
#include "domain/audit/audit_writer.h"
#include "domain/organizations/organizations.h"
#include "domain/roles/roles.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

// What the owner role must keep: without them nobody could give them back.
const std::vector<std::string> kOwnerPermissions = {"role.manage", "organization.manage"};
// This is the menu module the owner role must keep visible alongside kOwnerPermissions.
const std::string kOwnerModule = "roles";

// Returns the trimmed name, which must be 2 to 40 characters with no control characters.
std::string checked_role_name(const JsonBody& body) { return checked_name(body, "name", "Nama peran", 2, 40); }

// Role names are unique in an organization whatever their case.
void refuse_taken_name(Database& db, const std::string& organization_id, const std::string& name,
                       const std::string& except_role_id = "") {
  // An empty except_role_id excludes no role, so on create every existing name counts.
  if (db.query_one("SELECT 1 FROM roles WHERE organization_id = ? AND lower(name) = lower(?) AND id != ?",
                   {organization_id, name, except_role_id})) {
    throw ApiError::conflict("Nama peran sudah dipakai.");
  }
}

// Every element must be a string found in `catalogue`; duplicates collapse into the set, and the
// first bad element is named in the 400.
std::set<std::string> checked_keys(const nlohmann::json& value, const std::vector<std::string>& catalogue,
                                   const std::string& what) {
  if (!value.is_array()) throw ApiError::invalid("Daftar " + what + " harus berupa daftar kunci.");
  std::set<std::string> keys;
  for (const nlohmann::json& key : value) {
    if (!key.is_string() || std::find(catalogue.begin(), catalogue.end(), key.get<std::string>()) == catalogue.end()) {
      throw ApiError::invalid(what + " tidak dikenal: " + (key.is_string() ? key.get<std::string>() : key.dump()) +
                              ".");
    }
    keys.insert(key.get<std::string>());
  }
  return keys;
}

std::set<std::string> as_set(const nlohmann::json& list) { return list.get<std::set<std::string>>(); }

nlohmann::json rights_of(const nlohmann::json& role) {
  return {{"permissions", role["permissions"]}, {"visible", role["visible"]}};
}

void list(RequestContext& ctx) {
  ctx.send_json(200, {{"roles", role_list_json(ctx.db(), ctx.organization_id())}, {"catalog", role_catalog_json()}});
}

void create(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  // Only a name is accepted; the new role's rights come from the employee template via
  // reset_template("", false).
  body.refuse_unknown({"name"});
  const std::string name = checked_role_name(body);
  Database& db = ctx.db();
  Transaction tx(db);
  // The name is checked inside the transaction, so the check and the insert form one unit.
  refuse_taken_name(db, ctx.organization_id(), name);
  RoleTemplate role = reset_template("", false);
  role.name = name;
  const std::string id = create_role(db, ctx.app.clock(), ctx.organization_id(), role, false);
  const nlohmann::json created = role_json(db, id);
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "role.create", "role", id, std::nullopt, nullptr,
               created, nullptr});
  tx.commit();
  ctx.send_json(201, {{"role", created}});
}

void update(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"name", "permissions", "visible"});
  Database& db = ctx.db();
  const std::string& id = ctx.param("id");
  Transaction tx(db);
  const nlohmann::json before = role_json(db, id);
  const bool is_system = before["isSystem"].get<bool>();
  const std::string old_name = before["name"].get<std::string>();

  std::string name = old_name;
  if (body.has("name")) {
    name = checked_role_name(body);
    // A built-in role may send its unchanged name, but not a new one.
    if (is_system && name != old_name) throw ApiError::invalid("Nama peran bawaan tidak bisa diubah.");
    refuse_taken_name(db, ctx.organization_id(), name, id);
  }
  // An absent field keeps the stored set, so a request may change only permissions or only
  // modules.
  const auto permissions =
      body.has("permissions") ? checked_keys(body.value("permissions"), permission_keys(), "Izin")
                              : as_set(before["permissions"]);
  const auto modules =
      body.has("visible") ? checked_keys(body.value("visible"), module_keys(), "Menu") : as_set(before["visible"]);
  // The owner check runs on the resulting sets, whether they came from the body or from the stored
  // role.
  if (is_system && before["slug"].get<std::string>() == "admin") {
    const bool keeps_all = std::all_of(kOwnerPermissions.begin(), kOwnerPermissions.end(),
                                       [&](const std::string& key) { return permissions.contains(key); }) &&
                           modules.contains(kOwnerModule);
    if (!keeps_all) {
      throw ApiError::conflict(
          "Peran Owner harus tetap memegang izin Kelola peran dan Kelola usaha serta menu Peran & izin.");
    }
  }

  Clock& clock = ctx.app.clock();
  const std::string now = format_instant(clock.now());
  // A rename is written and audited only when the name actually differs.
  if (name != old_name) {
    db.run("UPDATE roles SET name = ?, updated_at = ? WHERE id = ?", {name, now, id});
    write_audit(db, clock,
                {ctx.organization_id(), ctx.principal().user_id, "role.update", "role", id, std::nullopt,
                 {{"name", old_name}}, {{"name", name}}, nullptr});
  }
  // Rights are rewritten and audited only when they change; the after value in the audit is reread
  // from the database.
  if (permissions != as_set(before["permissions"]) || modules != as_set(before["visible"])) {
    store_role_rights(db, id, permissions, modules);
    db.run("UPDATE roles SET updated_at = ? WHERE id = ?", {now, id});
    write_audit(db, clock,
                {ctx.organization_id(), ctx.principal().user_id, "role.permissions", "role", id, std::nullopt,
                 rights_of(before), rights_of(role_json(db, id)), {{"name", name}}});
  }
  const nlohmann::json role = role_json(db, id);
  tx.commit();
  ctx.send_json(200, {{"role", role}});
}

void reset(RequestContext& ctx) {
  Database& db = ctx.db();
  const std::string& id = ctx.param("id");
  Transaction tx(db);
  const nlohmann::json before = role_json(db, id);
  // Custom roles reset to the employee template, and built-in roles reset to their own template.
  const RoleTemplate& source = reset_template(before["slug"].get<std::string>(), before["isSystem"].get<bool>());
  store_role_rights(db, id, {source.permissions.begin(), source.permissions.end()},
                    {source.modules.begin(), source.modules.end()});
  db.run("UPDATE roles SET updated_at = ? WHERE id = ?", {format_instant(ctx.app.clock().now()), id});
  const nlohmann::json role = role_json(db, id);
  // The reset is audited even when the rights already matched the template, with reset marked
  // true.
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "role.permissions", "role", id, std::nullopt,
               rights_of(before), rights_of(role), {{"name", role["name"]}, {"reset", true}}});
  tx.commit();
  ctx.send_json(200, {{"role", role}});
}

void remove(RequestContext& ctx) {
  Database& db = ctx.db();
  const std::string& id = ctx.param("id");
  Transaction tx(db);
  const nlohmann::json before = role_json(db, id);
  if (before["isSystem"].get<bool>()) throw ApiError::conflict("Peran bawaan tidak bisa dihapus.");
  // memberCount includes both members and employees without a user, and any holder blocks
  // deletion.
  if (before["memberCount"].get<std::int64_t>() > 0) {
    throw ApiError::conflict("Peran ini masih dipakai " + std::to_string(before["memberCount"].get<std::int64_t>()) +
                             " anggota. Pindahkan mereka ke peran lain dulu.");
  }
  db.run("DELETE FROM roles WHERE id = ?", {id});
  // The full before snapshot goes into the audit, since the row no longer exists after the delete.
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "role.delete", "role", id, std::nullopt, before,
               nullptr, nullptr});
  tx.commit();
  ctx.send_no_content();
}

}  // namespace

void add_role_routes(Router& router) {
  const RecordScope role{"roles", "id", ""};
  // Every change route needs role.manage, while listing only needs the roles module to be visible.
  const auto manage = [] { return Access::member().any_of({"role.manage"}); };
  router.add("GET", "/api/roles", Access::member().module("roles"), list);
  router.add("POST", "/api/roles", manage(), create);
  router.add("PATCH", "/api/roles/{id}", manage(), update, role);
  router.add("POST", "/api/roles/{id}/reset", manage(), reset, role);
  router.add("DELETE", "/api/roles/{id}", manage(), remove, role);
}

}  // namespace wirasta
