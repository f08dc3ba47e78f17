/*
 * Defines the fixed lists of module and permission keys and the role templates built from them.
 * Each function keeps its list in a function-local static built on its first call and returns a
 * reference to it. default_roles calls the other two while building, so the owner template holds
 * both full lists. Migration 0002 repeats the employee template's keys literally for back-filled
 * mechanic roles. It matches the mechanic template made here only while those literals agree with
 * the employee template.
 */
#include "domain/access/catalogue.h"

namespace wirasta {

const std::vector<std::string>& module_keys() {
  static const std::vector<std::string> keys = {
      "home",    "attendance",   "attendance_review", "employees", "jobs",     "cash_advance", "payroll",
      "transactions", "reports", "roles",             "branches",  "settings", "audit",        "profile",
  };
  return keys;
}

const std::vector<std::string>& permission_keys() {
  static const std::vector<std::string> keys = {
      "organization.view",
      "organization.manage",
      "branch.view",
      "branch.create",
      "branch.update",
      "branch.archive",
      "employee.view_all",
      "employee.create",
      "employee.update",
      "employee.disable",
      "employee.invite",
      "attendance.clock_in",
      "attendance.clock_out",
      "attendance.view_own",
      "attendance.view_all",
      "attendance.review",
      "attendance.correct",
      "attendance.override",
      "job.view_own",
      "job.view_all",
      "job.create_own",
      "job.create_for_others",
      "job.update_own",
      "job.update_all",
      "job.accept",
      "job.approve",
      "job.cancel",
      "cash_advance.view_own",
      "cash_advance.view_all",
      "cash_advance.request",
      "cash_advance.create_for_employee",
      "cash_advance.approve",
      "cash_advance.reject",
      "cash_advance.cancel",
      "cash_advance.disburse",
      "cash_advance.record_payment",
      "payroll.view_own",
      "payroll.view_all",
      "payroll.calculate",
      "payroll.recalculate",
      "payroll.lock",
      "payroll.unlock",
      "payroll.mark_paid",
      "transaction.view",
      "transaction.create",
      "transaction.update",
      "transaction.void",
      "report.view",
      "report.export",
      "role.view",
      "role.manage",
      "settings.manage",
      "audit.view",
  };
  return keys;
}

const std::vector<RoleTemplate>& default_roles() {
  // Order matters: the owner is first and the employee template is last, because the lambda below
  // copies the last entry.
  static const std::vector<RoleTemplate> roles = {
      {"admin", "Owner", module_keys(), permission_keys()},
      {"supervisor",
       "Supervisor",
       {"home", "attendance", "attendance_review", "employees", "jobs", "cash_advance", "payroll", "profile"},
       {"branch.view", "employee.view_all", "attendance.clock_in", "attendance.clock_out", "attendance.view_own",
        "attendance.view_all", "attendance.review", "attendance.correct", "job.view_own", "job.view_all",
        "job.create_own", "job.create_for_others", "job.update_own", "job.accept", "cash_advance.view_own",
        "cash_advance.request", "payroll.view_own"}},
      {"cashier",
       "Kasir",
       {"home", "attendance", "jobs", "transactions", "cash_advance", "payroll", "profile"},
       {"attendance.clock_in", "attendance.clock_out", "attendance.view_own", "job.view_all", "job.accept",
        "transaction.view", "transaction.create", "cash_advance.view_own", "cash_advance.request",
        "payroll.view_own"}},
      {"employee",
       "Karyawan",
       {"home", "attendance", "jobs", "cash_advance", "payroll", "profile"},
       {"attendance.clock_in", "attendance.clock_out", "attendance.view_own", "job.view_own", "job.create_own",
        "job.update_own", "cash_advance.view_own", "cash_advance.request", "payroll.view_own"}},
  };
  // New staff get "Mekanik": the rights of "Karyawan" under the trade's own name.
  static const std::vector<RoleTemplate> with_mechanic = [] {
    std::vector<RoleTemplate> all = roles;
    // This copies the "employee" template, the last entry before the push, so the mechanic
    // template gets the same modules and permissions with only slug and name changed. The result
    // has five templates.
    RoleTemplate mechanic = all.back();
    mechanic.slug = "mechanic";
    mechanic.name = "Mekanik";
    all.push_back(mechanic);
    return all;
  }();
  // Callers get this five-entry list; the four-entry list above is never returned.
  return with_mechanic;
}

}  // namespace wirasta
