/*
 * Serves the organization's job setting and the list of people and branches offered as assignees.
 * Reading the setting is open to members who have the jobs module or any pay-settings access.
 * Changing it upserts the organization's single row inside a transaction. An audit entry is
 * written only when the shown value actually differs. The assignee list narrows the employee list
 * to active staff and attaches each one's compensation as of the organization's local date.
 */
#include "domain/jobs/job_settings_routes.h"

#include "app/app.h"
#include "domain/audit/audit_writer.h"
#include "domain/employees/employees.h"
#include "domain/employees/pay_schemes.h"
#include "domain/jobs/job_settings.h"
#include "domain/organizations/organizations.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

// The GET response and the audit before/after snapshots share this shape, so an audit entry
// records exactly what the API shows.
nlohmann::json settings_json(Database& db, const std::string& organization_id) {
  return {{"autoAcceptOwn", auto_accept_own(db, organization_id)}};
}

void show_settings(RequestContext& ctx) {
  // The jobs screens and the pay-settings screen both read it.
  const Principal& p = ctx.principal();
  // Any one of the settings module, settings.manage or organization.manage counts as pay-settings
  // access.
  const bool pay_settings = p.has_module("settings") || p.holds("settings.manage") || p.holds("organization.manage");
  if (!p.has_module("jobs") && !pay_settings) throw ApiError::forbidden("Menu ini tidak tersedia untuk peran Anda.");
  ctx.send_json(200, {{"settings", settings_json(ctx.db(), ctx.organization_id())}});
}

void change_settings(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"autoAcceptOwn"});
  const nlohmann::json& value = body.value("autoAcceptOwn");
  // Only a JSON boolean passes; 1, 0 and "true" are refused.
  if (!value.is_boolean()) throw ApiError::invalid("autoAcceptOwn harus true atau false.");
  Database& db = ctx.db();
  Transaction tx(db);
  // Both snapshots are read inside the same transaction as the upsert. Setting true when it is
  // already true leaves before equal to after, so no audit entry is written.
  const nlohmann::json before = settings_json(db, ctx.organization_id());
  // The upsert creates the organization's row on the first change and otherwise overwrites the
  // flag and stamp. The bool is stored as 0 or 1, which auto_accept_own reads back as nonzero.
  db.run(
      "INSERT INTO job_settings (organization_id, auto_accept_own, updated_at) VALUES (?, ?, ?)"
      " ON CONFLICT (organization_id) DO UPDATE SET auto_accept_own = excluded.auto_accept_own,"
      " updated_at = excluded.updated_at",
      {ctx.organization_id(), static_cast<std::int64_t>(value.get<bool>()), format_instant(ctx.app.clock().now())});
  const nlohmann::json after = settings_json(db, ctx.organization_id());
  if (after != before) {
    write_audit(db, ctx.app.clock(),
                {ctx.organization_id(), ctx.principal().user_id, "settings.update", "job_settings",
                 ctx.organization_id(), std::nullopt, before, after, nullptr});
  }
  tx.commit();
  ctx.send_no_content();
}

// Active staff (partners of the business are not offered) with the share
// figures the forms show, and the active branches.
void show_assignees(RequestContext& ctx) {
  Database& db = ctx.db();
  // One local date is computed for the organization and used for every employee's compensation
  // figures in this response.
  const std::string today = organization_today(db, ctx.app.clock(), ctx.organization_id());
  nlohmann::json employees = nlohmann::json::array();
  for (const Row& row : employee_list_rows(db, ctx.organization_id())) {
    const nlohmann::json e = employee_list_item(row);
    // Employees that are not active and list items with countsAsStaff false are skipped. Any other
    // countsAsStaff value passes, so the offered entry states true.
    if (e["status"] != "active" || e["countsAsStaff"] == false) continue;
    nlohmann::json offered = {{"id", e["id"]},
                              {"displayName", e["displayName"]},
                              {"status", e["status"]},
                              {"countsAsStaff", true},
                              {"branch", e["branch"]},
                              {"avatarVersion", e["avatarVersion"]},
                              {"compensation", compensation_json(db, e["id"].get<std::string>(), today)}};
    employees.push_back(std::move(offered));
  }
  nlohmann::json branches = nlohmann::json::array();
  for (const nlohmann::json& b : branch_choices_json(db, ctx.organization_id())) {
    // Inactive branches are left out; the branch JSON is passed on unchanged.
    if (b["isActive"] == true) branches.push_back(b);
  }
  ctx.send_json(200, {{"employees", employees}, {"branches", branches}});
}

}  // namespace

void add_job_settings_routes(Router& router) {
  router.add("GET", "/api/jobs/settings", Access::member(), show_settings);
  // Reading needs only membership, because show_settings checks modules itself. Changing needs
  // settings.manage.
  router.add("PATCH", "/api/jobs/settings", Access::member().any_of({"settings.manage"}), change_settings);
  router.add("GET", "/api/jobs/assignees",
             Access::member().any_of({"job.create_for_others", "cash_advance.create_for_employee"}), show_assignees);
}

}  // namespace wirasta
