/*
 * HTTP handlers to list, show, create and edit employees, plus the registration of these routes
 * together with the account routes. The reading handlers gather rows and choice lists, release the
 * database, then serialize and answer. The writing handlers check every body field before touching
 * the database, then do the remaining lookups, and make their writes and audit entries inside one
 * Transaction. They commit before answering with the employee read back. Pay schemes go through
 * replace_scheme, and store_scheme writes an audit entry only when that call reports a change.
 */
#include "domain/employees/employee_routes.h"

#include "app/app.h"
#include "domain/audit/audit_writer.h"
#include "domain/auth/secrets.h"
#include "domain/employees/employee_account.h"
#include "domain/employees/employee_input.h"
#include "domain/employees/employees.h"
#include "domain/employees/pay_schemes.h"
#include "domain/organizations/organizations.h"
#include "domain/text_rules.h"
#include "http/api_error.h"
#include "http/json_body.h"

namespace wirasta {

namespace {

void list(RequestContext& ctx) {
  Database& db = ctx.db();
  const std::string& org = ctx.organization_id();
  const std::vector<Row> employees = employee_list_rows(db, org);
  // Each row's scheme in force today (the pay settings list summarises it).
  const std::string today = organization_today(db, ctx.app.clock(), org);
  // schemes[i] belongs to employees[i]; append_employee_list pairs the two by position.
  std::vector<std::string> schemes;
  schemes.reserve(employees.size());
  for (const Row& row : employees) schemes.push_back(json_text(compensation_json(db, row.text(0), today)));
  const nlohmann::json roles = role_choices_json(db, org);
  const nlohmann::json branches = branch_choices_json(db, org);
  // Everything is read before this point; only serialization happens after the database is
  // released.
  ctx.release_db();
  std::string answer = "{\"employees\":";
  append_employee_list(answer, employees, schemes);
  answer += ",\"roles\":" + json_text(roles) + ",\"branches\":" + json_text(branches) + "}";
  ctx.send_json_text(200, std::move(answer));
}

void show(RequestContext& ctx) {
  Database& db = ctx.db();
  const std::string& org = ctx.organization_id();
  const std::string today = organization_today(db, ctx.app.clock(), org);
  nlohmann::json answer = {{"employee", employee_json(db, ctx.param("id"), today)},
                           {"compensationHistory", compensation_history_json(db, ctx.param("id"))},
                           {"today", today},
                           {"roles", role_choices_json(db, org)},
                           {"branches", branch_choices_json(db, org)}};
  ctx.release_db();
  ctx.send_json(200, answer);
}

void store_scheme(Database& db, const Clock& clock, const Principal& p, const std::string& org,
                  const std::string& employee_id, const PayScheme& scheme, const std::string& from,
                  const std::string& today) {
  // The before snapshot is taken at today and the after snapshot at the effective date, so the
  // entry sets the scheme in force now against the one replacing it.
  const nlohmann::json before = compensation_json(db, employee_id, today);
  // A false result means nothing was stored, so no audit entry is written.
  if (!replace_scheme(db, format_instant(clock.now()), org, employee_id, scheme, from)) return;
  write_audit(db, clock,
              {org, p.user_id, "compensation.replace", "employee", employee_id, std::nullopt, before,
               compensation_json(db, employee_id, from), {{"effectiveFrom", from}}});
}

void create(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"displayName", "email", "phone", "employeeCode", "roleId", "branchId", "hiredOn",
                       "attendanceRequired", "mealAllowanceAmount", "notes", "compensation"});
  // Every body field is checked before the database is touched, so a malformed body fails without
  // any query.
  const std::string name = checked_name(body.text("displayName"), "Nama", 2, 100);
  const auto email = checked_email(body.value("email"));
  const SqlValue phone = checked_phone(body.value("phone"));
  const SqlValue code = checked_employee_code(body.value("employeeCode"));
  const SqlValue hired_on = checked_hired_on(body.value("hiredOn"));
  const SqlValue meal = checked_meal_allowance(body.value("mealAllowanceAmount"));
  const SqlValue notes = checked_notes(body.value("notes"));
  // Attendance is required unless the body says otherwise.
  const bool attendance_required =
      body.has("attendanceRequired") ? checked_flag(body.value("attendanceRequired"), "attendanceRequired") : true;
  std::optional<SchemeInput> scheme;
  if (body.has("compensation")) scheme = read_scheme(body.value("compensation"));

  Database& db = ctx.db();
  Clock& clock = ctx.app.clock();
  const std::string& org = ctx.organization_id();
  SqlValue role_id = nullptr;
  // With roleId absent, the employee gets the mechanic role when the organization has one, else no
  // role. With roleId null, there is no role. Any other value must be an assignable role, never
  // the owner's.
  if (!body.has("roleId")) {
    if (auto mechanic = db.query_one("SELECT id FROM roles WHERE organization_id = ? AND slug = 'mechanic'", {org})) {
      role_id = mechanic->text(0);
    }
  } else if (!body.value("roleId").is_null()) {
    role_id = assignable_role(db, org, body.value("roleId"));
  }
  SqlValue branch_id = nullptr;
  if (!body.value("branchId").is_null()) branch_id = usable_branch(db, org, body.value("branchId"));

  Transaction tx(db);
  require_unused_code(db, org, code);
  const std::string id = new_id();
  const std::string now = format_instant(clock.now());
  const std::string today = organization_today(db, clock, org);
  db.run(
      "INSERT INTO employees (id, organization_id, branch_id, name, status, attendance_required, email, phone,"
      " employee_code, role_id, meal_allowance_amount, hired_on, notes, created_at, updated_at)"
      " VALUES (?, ?, ?, ?, 'active', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {id, org, branch_id, name, static_cast<std::int64_t>(attendance_required), nullable(email), phone, code, role_id,
       meal, hired_on, notes, now, now});
  if (scheme) {
    // Effective date: the one sent with the scheme, else the hire date when one was sent, else
    // today.
    const std::string from = scheme->effective_from.value_or(
        std::holds_alternative<std::string>(hired_on) ? std::get<std::string>(hired_on) : today);
    replace_scheme(db, now, org, id, scheme->scheme, from);
  }
  // Read back after all writes, so the audit entry and the 201 answer carry the stored values.
  const nlohmann::json employee = employee_json(db, id, today);
  write_audit(db, clock,
              {org, ctx.principal().user_id, "employee.create", "employee", id, std::nullopt, nullptr, employee,
               nullptr});
  tx.commit();
  ctx.send_json(201, {{"employee", employee}});
}

void update(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"displayName", "email", "phone", "employeeCode", "roleId", "branchId", "hiredOn",
                       "attendanceRequired", "mealAllowanceAmount", "notes", "compensation"});
  // Plain columns of the edit body, checked on the way in.
  std::vector<std::pair<std::string, SqlValue>> changes;
  if (body.has("displayName")) changes.emplace_back("name", checked_name(body.text("displayName"), "Nama", 2, 100));
  if (body.has("phone")) changes.emplace_back("phone", checked_phone(body.value("phone")));
  if (body.has("employeeCode")) changes.emplace_back("employee_code", checked_employee_code(body.value("employeeCode")));
  if (body.has("hiredOn")) changes.emplace_back("hired_on", checked_hired_on(body.value("hiredOn")));
  if (body.has("notes")) changes.emplace_back("notes", checked_notes(body.value("notes")));
  if (body.has("mealAllowanceAmount")) {
    changes.emplace_back("meal_allowance_amount", checked_meal_allowance(body.value("mealAllowanceAmount")));
  }
  if (body.has("attendanceRequired")) {
    changes.emplace_back("attendance_required",
                       static_cast<std::int64_t>(checked_flag(body.value("attendanceRequired"), "attendanceRequired")));
  }
  // Outer empty means the email was not sent; inner empty means it was sent and cleared.
  std::optional<std::optional<std::string>> email;
  if (body.has("email")) email = checked_email(body.value("email"));
  std::optional<SchemeInput> scheme;
  if (body.has("compensation")) scheme = read_scheme(body.value("compensation"));

  Database& db = ctx.db();
  Clock& clock = ctx.app.clock();
  const Principal& p = ctx.principal();
  const std::string& org = ctx.organization_id();
  const std::string& id = ctx.param("id");
  Transaction tx(db);
  const StoredEmployee stored = load_employee(db, id);
  const std::string today = organization_today(db, clock, org);

  // Uniqueness is checked inside the transaction, against every other employee of the
  // organization.
  for (const auto& [column, value] : changes) {
    if (column == "employee_code") require_unused_code(db, org, value, id);
  }
  // A null branchId clears the branch. The employee's current branch stays acceptable even after
  // it was archived.
  if (body.has("branchId")) {
    changes.emplace_back("branch_id", body.value("branchId").is_null()
                                        ? SqlValue(nullptr)
                                        : SqlValue(usable_branch(db, org, body.value("branchId"), stored.branch_id)));
  }
  // Set only when the role really changes: outer empty means unchanged, inner empty means the role
  // is removed.
  std::optional<std::optional<std::string>> role_change;
  if (body.has("roleId")) {
    const nlohmann::json& value = body.value("roleId");
    std::optional<std::string> role;
    if (value.is_null()) {
      if (stored.user_id) throw ApiError::invalid("Karyawan dengan akun masuk harus punya peran.");
    } else {
      // Resending the current role skips assignable_role, so the edit body for an owner may carry
      // the owner role without being refused.
      role = value.is_string() && value.get<std::string>() == stored.role_id.value_or("")
                 ? value.get<std::string>()
                 : assignable_role(db, org, value);
    }
    if (role != stored.role_id) {
      // A caller changing their own role needs role.manage on top of employee.update.
      if (p.employee && p.employee->id == id && !p.holds("role.manage")) {
        throw ApiError::forbidden("Peran sendiri hanya bisa diubah pemegang izin kelola peran.");
      }
      role_change = role;
    }
  }
  if (email) {
    // An employee with a login must keep an address, and a new address must not belong to any
    // other account.
    if (!*email && stored.user_id) throw ApiError::invalid("Karyawan dengan akun masuk harus punya email.");
    if (*email && stored.user_id) require_unused_address(db, **email, stored.user_id);
    changes.emplace_back("email", nullable(*email));
  }

  // Taken after all checks and before any write; both the role entry and the field diff compare
  // against it.
  nlohmann::json before = employee_json(db, id, today);
  for (const auto& [column, value] : changes) {
    // Column names come from the list above, never from the request.
    db.run("UPDATE employees SET " + column + " = ? WHERE id = ?", {value, id});
  }
  if (email && *email && stored.user_id) {
    // The account signs in with the employee's address.
    db.run("UPDATE user SET email = ?, updated_at = ? WHERE id = ?",
           {**email, format_instant(clock.now()), *stored.user_id});
  }
  if (role_change) {
    // move_role repeats the last-owner check and keeps the membership's role in step.
    move_role(db, org, id, stored.user_id, *role_change);
    nlohmann::json after_role = employee_json(db, id, today)["role"];
    write_audit(db, clock,
                {org, p.user_id, "employee.role", "employee", id, std::nullopt, {{"role", before["role"]}},
                 {{"role", after_role}}, {{"name", before["displayName"]}}});
  }
  // updated_at is bumped on every edit, even one that changes no column.
  db.run("UPDATE employees SET updated_at = ? WHERE id = ?", {format_instant(clock.now()), id});
  // A role change is not in changes, so an edit of only the role writes no employee.update entry.
  if (!changes.empty()) {
    nlohmann::json after = employee_json(db, id, today);
    nlohmann::json old_fields = nlohmann::json::object(), new_fields = nlohmann::json::object();
    for (const auto& item : after.items()) {
      // compensation and role get their own audit entries, so the diff leaves them out and keeps
      // only fields whose value changed.
      if (item.key() == "compensation" || item.key() == "role" || before[item.key()] == item.value()) continue;
      old_fields[item.key()] = before[item.key()];
      new_fields[item.key()] = item.value();
    }
    // An edit that only resends stored values produces no entry.
    if (!new_fields.empty()) {
      write_audit(db, clock,
                  {org, p.user_id, "employee.update", "employee", id, std::nullopt, old_fields, new_fields, nullptr});
    }
  }
  // The scheme is stored after the field changes, effective today unless the body names a date.
  if (scheme) store_scheme(db, clock, p, org, id, scheme->scheme, scheme->effective_from.value_or(today), today);
  // Read again after the scheme is stored, so the answer reflects every change.
  const nlohmann::json employee = employee_json(db, id, today);
  tx.commit();
  ctx.send_json(200, {{"employee", employee}});
}

}  // namespace

void add_employee_routes(Router& router) {
  const RecordScope employee{"employees", "id", ""};
  router.add("GET", "/api/employees", Access::member().any_of({"employee.view_all"}), list);
  // An employee who records jobs reads their own record for their job rates.
  router.add("GET", "/api/employees/{id}", Access::member().any_of({"employee.view_all"}).or_own("job.create_own"), show,
             RecordScope{"employees", "id", "id"});
  router.add("POST", "/api/employees", Access::member().any_of({"employee.create"}), create);
  router.add("PATCH", "/api/employees/{id}", Access::member().any_of({"employee.update"}), update, employee);
  add_employee_account_routes(router);
}

}  // namespace wirasta
