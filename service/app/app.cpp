/*
 * Builds the service's single application object in a fixed order. libsodium is started first,
 * then the database is opened at the configured path. Next the clock is pinned to a start instant
 * when one is given, and the schema is migrated with that clock. Every route group is then
 * registered on the router, and demo data is seeded last, when asked. Seeding therefore writes
 * into an already migrated database, with the same clock and password hasher the routes use.
 */
#include "app/app.h"

#include <sodium.h>

#include <stdexcept>

#include "db/migrations.h"
#include "domain/attendance/clock_routes.h"
#include "domain/attendance/preview_routes.h"
#include "domain/attendance/record_detail_routes.h"
#include "domain/attendance/record_routes.h"
#include "domain/audit/audit_routes.h"
#include "domain/auth/auth_routes.h"
#include "domain/branches/branch_routes.h"
#include "domain/demo/demo_seed.h"
#include "domain/employees/employee_routes.h"
#include "domain/kasbon/kasbon_routes.h"
#include "domain/jobs/job_routes.h"
#include "domain/jobs/job_settings_routes.h"
#include "domain/organizations/organization_routes.h"
#include "domain/payroll/payroll_routes.h"
#include "domain/payroll/bonus_routes.h"
#include "domain/principal/me_routes.h"
#include "domain/roles/role_routes.h"
#include "domain/reports/report_routes.h"
#include "domain/transactions/transaction_routes.h"

namespace wirasta {

namespace {

// libsodium must be ready before the first random byte; this runs before any member needs it.
const Settings& with_sodium(const Settings& settings) {
  // sodium_init returns 0 on first start and 1 when already started; only a negative answer is a
  // failure, so building a second App does not throw here.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  return settings;
}

}  // namespace

// with_sodium runs while the initializer list builds settings_, the first member, so libsodium has
// started before db_ or any later member is constructed.
App::App(Settings settings, PasswordHasher hasher)
    : settings_(with_sodium(settings)), db_(settings_.db_path), hasher_(hasher) {
  // The clock is set before migrate receives it, so the migration already sees the pinned instant.
  if (settings_.start_at) clock_.set(*settings_.start_at);
  migrate(db_, clock_);

  // Open to anyone: answers "ok" as plain text without touching the database or needing a session.
  router_.add("GET", "/healthz", Access::anyone(), [](RequestContext& ctx) {
    ctx.response.set_content("ok\n", "text/plain; charset=utf-8");
  });
  add_auth_routes(router_);
  add_me_routes(router_);
  add_organization_routes(router_);
  add_attendance_preview_routes(router_);
  add_attendance_clock_routes(router_);
  add_attendance_record_routes(router_);
  add_attendance_record_detail_routes(router_);
  add_audit_routes(router_);
  add_branch_routes(router_);
  add_role_routes(router_);
  add_employee_routes(router_);
  add_transaction_routes(router_);
  add_report_routes(router_);
  add_payroll_routes(router_);
  add_kasbon_routes(router_);
  add_bonus_routes(router_);
  add_job_settings_routes(router_);
  add_job_routes(router_);

  if (settings_.seed_demo) seed_demo(db_, clock_, hasher_, settings_.demo_password);
}

}  // namespace wirasta
