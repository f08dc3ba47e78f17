/*
 * Writes and reads an organization's core rows. create_organization inserts the organization and
 * stores every default role through create_role, with its module and permission rows. It then adds
 * the owner as a member with the `admin` role and sets the owner's active organization. Finally it
 * audits the creation. add_employee falls back to the organization's `mechanic` role.
 * organization_record builds the JSON the routes return, including the branches.
 */
#include "domain/organizations/organizations.h"

#include "domain/audit/audit_writer.h"
#include "domain/auth/secrets.h"
#include "domain/branches/branches.h"

namespace wirasta {

std::string organization_zone(Database& db, const std::string& organization_id) {
  auto row = db.query_one("SELECT timezone FROM organizations WHERE id = ?", {organization_id});
  // An unknown organization gives "", and organization_today passes that to local_date.
  return row ? row->text(0) : "";
}

std::string organization_today(Database& db, const Clock& clock, const std::string& organization_id) {
  return local_date(clock.now(), organization_zone(db, organization_id));
}

std::string create_role(Database& db, const Clock& clock, const std::string& organization_id,
                        const RoleTemplate& role, bool is_system) {
  const std::string id = new_id();
  const std::string now = format_instant(clock.now());
  // Built-in roles keep the template slug. Custom roles get `custom-<id>`, which is unique because
  // the id is fresh.
  const std::string slug = is_system ? role.slug : "custom-" + id;
  db.run(
      "INSERT INTO roles (id, organization_id, slug, name, is_system, created_at, updated_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?)",
      {id, organization_id, slug, role.name, static_cast<std::int64_t>(is_system), now, now});
  for (const std::string& key : role.modules) {
    db.run("INSERT INTO role_modules (role_id, module_key) VALUES (?, ?)", {id, key});
  }
  for (const std::string& key : role.permissions) {
    db.run("INSERT INTO role_permissions (role_id, permission_key) VALUES (?, ?)", {id, key});
  }
  return id;
}

void add_member(Database& db, const Clock& clock, const std::string& organization_id, const std::string& user_id,
                const std::string& role_id) {
  db.run("INSERT INTO members (id, organization_id, user_id, role_id, created_at) VALUES (?, ?, ?, ?, ?)",
         {new_id(), organization_id, user_id, role_id, format_instant(clock.now())});
}

std::string add_employee(Database& db, const Clock& clock, const NewEmployee& employee) {
  const std::string id = new_id();
  const std::string now = format_instant(clock.now());
  std::optional<std::string> role_id = employee.role_id;
  // With no role given, the employee takes the role whose slug is `mechanic`. If the organization
  // has none, role_id stays null.
  if (!role_id) {
    if (auto mechanic = db.query_one("SELECT id FROM roles WHERE organization_id = ? AND slug = 'mechanic'",
                                     {employee.organization_id})) {
      role_id = mechanic->text(0);
    }
  }
  // `?3` reuses the third bound value, the user_id, to copy that user's email; a null user_id
  // gives a null email. The plain `?`s after it continue numbering at 8, so nine values are bound.
  db.run(
      "INSERT INTO employees (id, organization_id, user_id, branch_id, name, status, role_id, email, created_at,"
      " updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, (SELECT email FROM user WHERE id = ?3), ?, ?)",
      {id, employee.organization_id, nullable(employee.user_id), nullable(employee.branch_id), employee.name,
       employee.status, nullable(role_id), now, now});
  return id;
}

NewOrganization create_organization(Database& db, const Clock& clock, const std::string& owner_user_id,
                                    const std::string& name, const std::string& timezone) {
  NewOrganization org{new_id(), {}};
  const std::string now = format_instant(clock.now());
  db.run("INSERT INTO organizations (id, name, timezone, created_at, updated_at) VALUES (?, ?, ?, ?, ?)",
         {org.id, name, timezone, now, now});
  // role_ids is keyed by slug. std::map::at on the next line throws std::out_of_range if no
  // template has the slug `admin`.
  for (const RoleTemplate& role : default_roles()) {
    org.role_ids[role.slug] = create_role(db, clock, org.id, role, true);
  }
  add_member(db, clock, org.id, owner_user_id, org.role_ids.at("admin"));
  // This makes the new organization the owner's active one in the same write batch.
  db.run("UPDATE user SET active_organization_id = ?, updated_at = ? WHERE id = ?", {org.id, now, owner_user_id});
  write_audit(db, clock,
              {org.id, owner_user_id, "organization.create", "organization", org.id, std::nullopt, nullptr,
               {{"name", name}, {"timezone", timezone}}, nullptr});
  return org;
}

// Expects the organization row to exist. The branches come from organization_branches_json.
nlohmann::json organization_record(Database& db, const std::string& organization_id) {
  auto org = db.query_one("SELECT id, name, timezone, status, created_at FROM organizations WHERE id = ?",
                          {organization_id});
  return {{"id", org->text(0)},
          {"name", org->text(1)},
          {"timezone", org->text(2)},
          {"status", org->text(3)},
          {"createdAt", org->text(4)},
          {"branches", organization_branches_json(db, organization_id)}};
}

}  // namespace wirasta
