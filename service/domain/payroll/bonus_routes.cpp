/*
 * Serves the attendance bonus settings to members holding `settings.manage`. show_bonus returns
 * the stored rule with every active employee's own amount. save_rule copies only the fields the
 * body sent and checks them whole through checked_bonus_rule. It then upserts the rule and audits
 * the old against the new rule in one transaction. save_employee_amount sets or clears one
 * employee's own amount, validated to 0..1000000000, and audits the old and new value the same
 * way. Each write reads the previous value before storing, so the audit entry can show both.
 */
#include "domain/payroll/bonus_routes.h"

#include "app/app.h"
#include "domain/audit/audit_writer.h"
#include "domain/payroll/bonus_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

nlohmann::json amount_or_null(std::optional<std::int64_t> amount) {
  return amount ? nlohmann::json(*amount) : nlohmann::json();
}

void show_bonus(RequestContext& ctx) {
  Database& db = ctx.db();
  // Active staff only: partners of the business take no attendance bonus.
  nlohmann::json employees = nlohmann::json::array();
  // The LEFT JOIN gives a null amount for employees with no own amount. The NOT EXISTS leaves out
  // anyone whose role has `organization.manage`.
  for (const Row& row : db.query(
           "SELECT e.id, e.name, b.amount FROM employees e LEFT JOIN employee_bonus_amounts b ON b.employee_id = e.id"
           " WHERE e.organization_id = ? AND e.status = 'active' AND NOT EXISTS (SELECT 1 FROM role_permissions rp"
           " WHERE rp.role_id = e.role_id AND rp.permission_key = 'organization.manage') ORDER BY e.name, e.id",
           {ctx.organization_id()})) {
    employees.push_back({{"employeeId", row.text(0)},
                         {"displayName", row.text(1)},
                         {"amount", row.is_null(2) ? nlohmann::json() : nlohmann::json(row.integer(2))}});
  }
  ctx.send_json(200, {{"rule", bonus_rule_json(load_bonus_rule(db, ctx.organization_id()))}, {"employees", employees}});
}

void save_rule(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"enabled", "amount", "minPresentDays", "absentLimit", "presentStatuses", "absentStatuses"});
  nlohmann::json sent = nlohmann::json::object();
  // Only keys the body actually contains are copied, so a missing field reaches checked_bonus_rule
  // and is refused there rather than defaulted.
  for (const char* key : {"enabled", "amount", "minPresentDays", "absentLimit", "presentStatuses", "absentStatuses"}) {
    if (body.has(key)) sent[key] = body.value(key);
  }
  const BonusRule rule = checked_bonus_rule(sent);
  Database& db = ctx.db();
  Transaction tx(db);
  // The rule is loaded before store_bonus_rule overwrites it, so the audit entry shows the
  // previous values.
  const BonusRule before = load_bonus_rule(db, ctx.organization_id());
  store_bonus_rule(db, ctx.organization_id(), rule, format_instant(ctx.app.clock().now()));
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "payroll.bonus_rule", "payroll_bonus_rule",
               ctx.organization_id(), std::nullopt, bonus_rule_json(before), bonus_rule_json(rule), nullptr});
  tx.commit();
  ctx.send_no_content();
}

void save_employee_amount(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"amount"});
  // The key must be present. An explicit null clears the employee's own amount, so the rule's
  // amount applies again.
  if (!body.has("amount")) throw ApiError::invalid("Besar bonus wajib dikirim (angka atau null).");
  const nlohmann::json& raw = body.value("amount");
  std::optional<std::int64_t> amount;
  if (!raw.is_null()) {
    // Unsigned values above the limit are rejected before get<std::int64_t>, which could not hold
    // the largest unsigned values. The range matches kMaxBonus in bonus_rules.cpp.
    const bool whole = raw.is_number_integer() &&
                       !(raw.is_number_unsigned() && raw.get<std::uint64_t>() > 1'000'000'000ULL) &&
                       raw.get<std::int64_t>() >= 0 && raw.get<std::int64_t>() <= 1'000'000'000;
    if (!whole) throw ApiError::invalid("Besar bonus tidak valid.");
    amount = raw.get<std::int64_t>();
  }
  Database& db = ctx.db();
  Transaction tx(db);
  const std::string& employee_id = ctx.param("employeeId");
  const auto before = employee_bonus_amount(db, employee_id);
  store_employee_bonus_amount(db, ctx.organization_id(), employee_id, amount, format_instant(ctx.app.clock().now()));
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "payroll.bonus_employee", "employee", employee_id,
               std::nullopt, {{"amount", amount_or_null(before)}}, {{"amount", amount_or_null(amount)}}, nullptr});
  tx.commit();
  ctx.send_no_content();
}

}  // namespace

void add_bonus_routes(Router& router) {
  // Each route gets its own Access value built by the same lambda.
  const auto manage = [] { return Access::member().any_of({"settings.manage"}); };
  router.add("GET", "/api/payroll/bonus", manage(), show_bonus);
  router.add("PUT", "/api/payroll/bonus/rule", manage(), save_rule);
  router.add("PUT", "/api/payroll/bonus/employees/{employeeId}", manage(), save_employee_amount,
             RecordScope{"employees", "employeeId", ""});
}

}  // namespace wirasta
