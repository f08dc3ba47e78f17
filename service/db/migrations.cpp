/*
 * Keeps the database schema as an ordered list of named SQL scripts and applies those a database
 * has not yet recorded. migrations() builds the list once and hands out the same vector. migrate()
 * creates its bookkeeping table if needed, then walks the list front to back. It skips every name
 * already in schema_migrations and runs each remaining script, together with the insert of its
 * name, inside one transaction. Those recorded names are the only state carried between runs.
 * Later scripts read tables and rows that earlier ones made, so the order of the list is part of
 * the schema.
 */
#include "db/migrations.h"

namespace wirasta {

// The vector is a function-local static, so it is built once, on the first call. Every caller,
// including the default argument of migrate, gets a reference to that same object for the rest of
// the program. Several rules live only in these scripts. User email is UNIQUE under NOCASE, so
// "A@x" and "a@x" collide. Employee codes are unique per organization after lower(). An employee
// has at most one attendance record per local_date. A job has one assignment per employee and per
// position. A pay scheme is unique per employee and effective_from.
const std::vector<Migration>& migrations() {
  // Each entry is a name and one multi-statement script. 0001 builds accounts, sessions, roles,
  // memberships, branches, employees, the audit log, password resets and the mail outbox. 0002
  // adds branch attendance rules; 0003 and 0004 add attendance records, selfies, idempotency keys
  // and corrections. 0005 indexes the audit log by day, and 0006 adds counter transactions with a
  // per-day counter. 0007 widens employees and adds pay schemes and avatars. 0008 adds jobs, 0009
  // cash advances and bonus rules, and 0010 payroll.
  static const std::vector<Migration> list = {
      {"0001_accounts_and_organizations", R"SQL(
CREATE TABLE organizations (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  timezone TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'active',
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);

CREATE TABLE user (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  display_name TEXT NOT NULL DEFAULT '',
  has_avatar INTEGER NOT NULL DEFAULT 0,
  disabled INTEGER NOT NULL DEFAULT 0,
  platform_owner INTEGER NOT NULL DEFAULT 0,
  active_organization_id TEXT REFERENCES organizations(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);

CREATE TABLE session (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES user(id) ON DELETE CASCADE,
  token_hash TEXT NOT NULL UNIQUE,
  user_agent TEXT,
  ip_address TEXT,
  created_at TEXT NOT NULL,
  last_active_at TEXT NOT NULL,
  expires_at TEXT NOT NULL,
  revoked_at TEXT
);
CREATE INDEX session_user ON session(user_id);

CREATE TABLE roles (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  slug TEXT NOT NULL,
  name TEXT NOT NULL,
  is_system INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  UNIQUE (organization_id, slug)
);

CREATE TABLE role_permissions (
  role_id TEXT NOT NULL REFERENCES roles(id) ON DELETE CASCADE,
  permission_key TEXT NOT NULL,
  PRIMARY KEY (role_id, permission_key)
);

CREATE TABLE role_modules (
  role_id TEXT NOT NULL REFERENCES roles(id) ON DELETE CASCADE,
  module_key TEXT NOT NULL,
  PRIMARY KEY (role_id, module_key)
);

CREATE TABLE members (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES user(id) ON DELETE CASCADE,
  role_id TEXT NOT NULL REFERENCES roles(id),
  created_at TEXT NOT NULL,
  UNIQUE (organization_id, user_id)
);
CREATE INDEX members_user ON members(user_id);

CREATE TABLE branches (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  code TEXT,
  address TEXT,
  phone TEXT,
  timezone TEXT NOT NULL,
  latitude REAL,
  longitude REAL,
  geofence_radius_m INTEGER NOT NULL DEFAULT 100,
  max_gps_accuracy_m INTEGER NOT NULL DEFAULT 50,
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX branches_organization ON branches(organization_id);

CREATE TABLE employees (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  branch_id TEXT REFERENCES branches(id),
  name TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'active',
  attendance_required INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  UNIQUE (organization_id, user_id)
);
CREATE INDEX employees_organization ON employees(organization_id);

CREATE TABLE audit_logs (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  actor_user_id TEXT,
  action TEXT NOT NULL,
  entity_type TEXT NOT NULL,
  entity_id TEXT,
  reason TEXT,
  before_json TEXT,
  after_json TEXT,
  metadata_json TEXT,
  local_date TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX audit_logs_organization ON audit_logs(organization_id, created_at);

CREATE TABLE password_resets (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES user(id) ON DELETE CASCADE,
  token_hash TEXT NOT NULL UNIQUE,
  created_at TEXT NOT NULL,
  expires_at TEXT NOT NULL,
  used_at TEXT
);

-- No mail leaves the machine: what would be sent is kept here for developers.
CREATE TABLE mail_outbox (
  id TEXT PRIMARY KEY,
  recipient TEXT NOT NULL,
  subject TEXT NOT NULL,
  body TEXT NOT NULL,
  created_at TEXT NOT NULL
);
)SQL"},
      {"0002_attendance_rules_and_mechanic_role", R"SQL(
-- One rule per branch: the days it works and what a clock-in earns.
CREATE TABLE attendance_rules (
  branch_id TEXT PRIMARY KEY REFERENCES branches(id) ON DELETE CASCADE,
  working_days TEXT NOT NULL,
  meal_allowance_amount INTEGER NOT NULL DEFAULT 0,
  selfie_required INTEGER NOT NULL DEFAULT 1,
  clock_out_required INTEGER NOT NULL DEFAULT 1,
  work_end_time TEXT,
  updated_at TEXT NOT NULL
);

-- The rule's working windows, in the order they were saved.
CREATE TABLE attendance_windows (
  branch_id TEXT NOT NULL REFERENCES attendance_rules(branch_id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  start_time TEXT NOT NULL,
  end_time TEXT NOT NULL,
  status TEXT NOT NULL,
  score INTEGER NOT NULL,
  meal_eligible INTEGER NOT NULL,
  PRIMARY KEY (branch_id, position)
);

-- Branches made before rules existed get the default rule new branches get.
INSERT INTO attendance_rules (branch_id, working_days, meal_allowance_amount, selfie_required, clock_out_required,
                              work_end_time, updated_at)
SELECT id, '[1,2,3,4,5,6]', 0, 1, 1, '17:00', updated_at FROM branches;
INSERT INTO attendance_windows (branch_id, position, start_time, end_time, status, score, meal_eligible)
SELECT b.id, w.position, w.start_time, w.end_time, w.status, w.score, w.meal_eligible
FROM branches b CROSS JOIN (
  SELECT 0 AS position, '06:00' AS start_time, '08:00' AS end_time, 'present' AS status, 100 AS score, 1 AS meal_eligible
  UNION ALL SELECT 1, '08:01', '10:00', 'late', 75, 1
  UNION ALL SELECT 2, '10:01', '13:00', 'half_day', 50, 0
) w;

-- The built-in role "Mekanik" (the rights of "Karyawan") for organizations made before it existed.
INSERT INTO roles (id, organization_id, slug, name, is_system, created_at, updated_at)
SELECT lower(hex(randomblob(12))), o.id, 'mechanic', 'Mekanik', 1, o.updated_at, o.updated_at
FROM organizations o
WHERE NOT EXISTS (SELECT 1 FROM roles r WHERE r.organization_id = o.id AND r.slug = 'mechanic');
INSERT INTO role_modules (role_id, module_key)
SELECT r.id, m.key FROM roles r CROSS JOIN (
  SELECT 'home' AS key UNION ALL SELECT 'attendance' UNION ALL SELECT 'jobs' UNION ALL SELECT 'cash_advance'
  UNION ALL SELECT 'payroll' UNION ALL SELECT 'profile'
) m
WHERE r.slug = 'mechanic' AND NOT EXISTS (SELECT 1 FROM role_modules x WHERE x.role_id = r.id);
INSERT INTO role_permissions (role_id, permission_key)
SELECT r.id, p.key FROM roles r CROSS JOIN (
  SELECT 'attendance.clock_in' AS key UNION ALL SELECT 'attendance.clock_out' UNION ALL SELECT 'attendance.view_own'
  UNION ALL SELECT 'job.view_own' UNION ALL SELECT 'job.create_own' UNION ALL SELECT 'job.update_own'
  UNION ALL SELECT 'cash_advance.view_own' UNION ALL SELECT 'cash_advance.request' UNION ALL SELECT 'payroll.view_own'
) p
WHERE r.slug = 'mechanic' AND NOT EXISTS (SELECT 1 FROM role_permissions x WHERE x.role_id = r.id);
)SQL"},
      {"0003_attendance_records", R"SQL(
-- One record per employee and branch-local working day. Flags are JSON arrays
-- of flag strings; clock_in_status keeps the clock-in's verdict while the day
-- is shown as incomplete (left open), so its clock-out can restore it.
CREATE TABLE attendance_records (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  branch_id TEXT NOT NULL REFERENCES branches(id),
  local_date TEXT NOT NULL,
  status TEXT NOT NULL,
  clock_in_status TEXT,
  score INTEGER NOT NULL DEFAULT 0,
  meal_eligible INTEGER NOT NULL DEFAULT 0,
  meal_allowance_amount INTEGER NOT NULL DEFAULT 0,
  clock_in_at TEXT,
  clock_in_device_at TEXT,
  clock_in_latitude REAL,
  clock_in_longitude REAL,
  clock_in_accuracy_m REAL,
  clock_in_distance_m REAL,
  clock_in_geofence_ok INTEGER NOT NULL DEFAULT 0,
  clock_in_accuracy_ok INTEGER NOT NULL DEFAULT 0,
  clock_in_flags TEXT NOT NULL DEFAULT '[]',
  clock_out_at TEXT,
  clock_out_device_at TEXT,
  clock_out_latitude REAL,
  clock_out_longitude REAL,
  clock_out_accuracy_m REAL,
  clock_out_distance_m REAL,
  clock_out_geofence_ok INTEGER,
  clock_out_accuracy_ok INTEGER,
  clock_out_flags TEXT NOT NULL DEFAULT '[]',
  needs_review INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  UNIQUE (employee_id, local_date)
);
CREATE INDEX attendance_records_organization ON attendance_records(organization_id, local_date);
CREATE INDEX attendance_records_open ON attendance_records(organization_id, clock_out_at) WHERE clock_out_at IS NULL;

-- The selfie of each clock action, checked to be a JPEG before it is stored.
CREATE TABLE attendance_selfies (
  record_id TEXT NOT NULL REFERENCES attendance_records(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  jpeg BLOB NOT NULL,
  sha256 TEXT NOT NULL,
  created_at TEXT NOT NULL,
  PRIMARY KEY (record_id, kind)
);

-- Idempotency keys of accepted clock actions: a key repeated by the same
-- employee is answered 409 and changes nothing.
CREATE TABLE attendance_keys (
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  idempotency_key TEXT NOT NULL,
  record_id TEXT NOT NULL REFERENCES attendance_records(id) ON DELETE CASCADE,
  created_at TEXT NOT NULL,
  PRIMARY KEY (employee_id, idempotency_key)
);
)SQL"},
      {"0004_attendance_adjustments", R"SQL(
-- Every correction of an attendance record: who, why, and the record as it
-- was before and after (JSON in the record's client form).
CREATE TABLE attendance_adjustments (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  record_id TEXT NOT NULL REFERENCES attendance_records(id) ON DELETE CASCADE,
  actor_user_id TEXT NOT NULL,
  reason TEXT NOT NULL,
  previous_json TEXT NOT NULL,
  next_json TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX attendance_adjustments_record ON attendance_adjustments(record_id, created_at);
-- The review list and its counts read only the records waiting for review.
CREATE INDEX attendance_records_review ON attendance_records(organization_id, needs_review, local_date, status);
-- One employee's days and their counts, without walking the whole organization.
CREATE INDEX attendance_records_employee ON attendance_records(organization_id, employee_id, local_date);
)SQL"},
      {"0005_audit_logs_by_local_date", R"SQL(
CREATE INDEX audit_logs_organization_date ON audit_logs(organization_id, local_date, created_at);
CREATE INDEX audit_logs_organization_action ON audit_logs(organization_id, action, local_date, created_at);
)SQL"},
      {"0006_transactions", R"SQL(
-- Payments taken at the counter. A voided row stays, outside every total.
CREATE TABLE transactions (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  branch_id TEXT NOT NULL REFERENCES branches(id),
  employee_id TEXT NOT NULL REFERENCES employees(id),
  recorded_by_user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  number TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'posted',
  amount INTEGER NOT NULL,
  payment_type TEXT NOT NULL,
  note TEXT,
  local_date TEXT NOT NULL,
  void_reason TEXT,
  voided_at TEXT,
  voided_by_user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  UNIQUE (organization_id, number)
);
-- The page of a period, newest first.
CREATE INDEX transactions_by_day ON transactions(organization_id, local_date, created_at);
-- The period summary reads only this index.
CREATE INDEX transactions_summary ON transactions(organization_id, local_date, status, payment_type, amount);
CREATE INDEX transactions_branch ON transactions(organization_id, branch_id, local_date);

-- The last number given per organization and day; numbers are never reused.
CREATE TABLE transaction_sequences (
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  local_date TEXT NOT NULL,
  last_value INTEGER NOT NULL,
  PRIMARY KEY (organization_id, local_date)
);
)SQL"},
      {"0007_employees_pay_schemes_and_avatars", R"SQL(
-- What the business keeps about each employee. role_id is the role the
-- employee works under; an employee with a sign-in account holds the same
-- role in their membership.
ALTER TABLE employees ADD COLUMN email TEXT;
ALTER TABLE employees ADD COLUMN phone TEXT;
ALTER TABLE employees ADD COLUMN employee_code TEXT;
ALTER TABLE employees ADD COLUMN role_id TEXT REFERENCES roles(id);
ALTER TABLE employees ADD COLUMN meal_allowance_amount INTEGER;
ALTER TABLE employees ADD COLUMN hired_on TEXT;
ALTER TABLE employees ADD COLUMN notes TEXT;
CREATE UNIQUE INDEX employees_code ON employees(organization_id, lower(employee_code)) WHERE employee_code IS NOT NULL;

UPDATE employees SET role_id = (SELECT m.role_id FROM members m
                                WHERE m.organization_id = employees.organization_id AND m.user_id = employees.user_id),
                     email = (SELECT u.email FROM user u WHERE u.id = employees.user_id)
WHERE user_id IS NOT NULL;
UPDATE employees SET role_id = (SELECT r.id FROM roles r
                                WHERE r.organization_id = employees.organization_id AND r.slug = 'mechanic')
WHERE role_id IS NULL;

-- A membership can be switched off for one business while the account keeps
-- working in others (deactivating an employee).
ALTER TABLE members ADD COLUMN disabled INTEGER NOT NULL DEFAULT 0;

-- Pay scheme periods of an employee; they never overlap. effective_until is
-- the last day a period applies, NULL while open-ended.
CREATE TABLE pay_schemes (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  type TEXT NOT NULL,
  base_salary INTEGER NOT NULL,
  company_share_percent INTEGER NOT NULL,
  effective_from TEXT NOT NULL,
  effective_until TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  UNIQUE (employee_id, effective_from)
);

-- Named share overrides of a scheme, in the order they were saved.
CREATE TABLE pay_scheme_job_rates (
  id TEXT PRIMARY KEY,
  scheme_id TEXT NOT NULL REFERENCES pay_schemes(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  company_share_percent INTEGER NOT NULL,
  UNIQUE (scheme_id, position)
);

-- Profile photos of accounts; version changes with every upload and is part
-- of the client's cache key.
CREATE TABLE avatars (
  user_id TEXT PRIMARY KEY REFERENCES user(id) ON DELETE CASCADE,
  jpeg BLOB NOT NULL,
  version TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
)SQL"},
      {"0008_jobs", R"SQL(
-- Paid work done for a customer. The amounts are the sums of the job's
-- assignments, kept on the job so lists and reports read one row.
CREATE TABLE jobs (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  branch_id TEXT NOT NULL REFERENCES branches(id),
  recorded_by_user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  recorded_by_employee_id TEXT REFERENCES employees(id),
  description TEXT NOT NULL,
  gross_labor_amount INTEGER NOT NULL,
  employee_share_amount INTEGER NOT NULL,
  company_share_amount INTEGER NOT NULL,
  status TEXT NOT NULL,
  local_date TEXT NOT NULL,
  receipt_number TEXT,
  receipt_date TEXT,
  cancellation_reason TEXT,
  rejection_reason TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
-- The whole list newest first, and one status of it (the cashier's waiting list).
CREATE INDEX jobs_by_day ON jobs(organization_id, local_date, created_at);
CREATE INDEX jobs_by_status ON jobs(organization_id, status, local_date, created_at);
-- The own list: jobs one recorded, beside those one is assigned to.
CREATE INDEX jobs_recorder ON jobs(recorded_by_user_id, local_date);

-- Who did a job. Type, cut and rate name are frozen when the job is
-- recorded; a fee change divides again with them.
CREATE TABLE job_assignments (
  id TEXT PRIMARY KEY,
  job_id TEXT NOT NULL REFERENCES jobs(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  employee_id TEXT NOT NULL REFERENCES employees(id),
  allocation_percent INTEGER NOT NULL,
  allocated_amount INTEGER NOT NULL,
  compensation_type TEXT NOT NULL,
  company_share_percent INTEGER NOT NULL,
  share_rate_id TEXT,
  share_rate_name TEXT,
  employee_share_amount INTEGER NOT NULL,
  UNIQUE (job_id, position),
  UNIQUE (job_id, employee_id)
);
CREATE INDEX job_assignments_employee ON job_assignments(employee_id, job_id);

-- The photo of a job's customer receipt.
CREATE TABLE job_receipts (
  job_id TEXT PRIMARY KEY REFERENCES jobs(id) ON DELETE CASCADE,
  jpeg BLOB NOT NULL,
  updated_at TEXT NOT NULL
);

-- One row per organization once its setting was changed; none means the defaults.
CREATE TABLE job_settings (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id) ON DELETE CASCADE,
  auto_accept_own INTEGER NOT NULL DEFAULT 0,
  updated_at TEXT NOT NULL
);
)SQL"},
      {"0009_cash_advances_and_attendance_bonus", R"SQL(
-- Cash advances with who moved them through each step and when.
-- remaining_amount is the sum of the advance's ledger, kept with every booking.
CREATE TABLE cash_advances (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  branch_id TEXT REFERENCES branches(id),
  status TEXT NOT NULL,
  requested_amount INTEGER NOT NULL,
  remaining_amount INTEGER NOT NULL DEFAULT 0,
  reason TEXT NOT NULL,
  local_date TEXT NOT NULL,
  requested_by_user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  approved_by_user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  approved_at TEXT,
  rejected_by_user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  rejected_at TEXT,
  rejection_reason TEXT,
  cancelled_by_user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  cancelled_at TEXT,
  cancellation_reason TEXT,
  disbursed_by_user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  disbursed_at TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
-- The list, newest day first; its counts and outstanding total walk the same index.
CREATE INDEX cash_advances_by_day ON cash_advances(organization_id, local_date, created_at);
-- One employee's debt and their repayments, oldest pay-out first.
CREATE INDEX cash_advances_employee ON cash_advances(organization_id, employee_id, status, disbursed_at);

-- Every movement of an advance's balance, in booking order (rowid).
-- amount: as shown; payments and deductions are stored positive and subtract,
-- adjustments and reversals carry their own sign.
CREATE TABLE cash_advance_ledger (
  id TEXT PRIMARY KEY,
  advance_id TEXT NOT NULL REFERENCES cash_advances(id) ON DELETE CASCADE,
  type TEXT NOT NULL,
  amount INTEGER NOT NULL,
  note TEXT,
  payroll_period_id TEXT,
  created_by_user_id TEXT REFERENCES user(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX cash_advance_ledger_advance ON cash_advance_ledger(advance_id);
-- A payroll period deducts from an advance at most once.
CREATE UNIQUE INDEX cash_advance_ledger_period ON cash_advance_ledger(advance_id, payroll_period_id)
  WHERE type = 'payroll_deduction';

-- The attendance bonus rule of an organization; no row means the default (off).
CREATE TABLE payroll_bonus_rules (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id) ON DELETE CASCADE,
  enabled INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  min_present_days INTEGER NOT NULL,
  absent_limit INTEGER NOT NULL,
  present_statuses TEXT NOT NULL,
  absent_statuses TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
-- An employee's own bonus amount; no row means the rule's amount, 0 no bonus.
CREATE TABLE employee_bonus_amounts (
  employee_id TEXT PRIMARY KEY REFERENCES employees(id) ON DELETE CASCADE,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  amount INTEGER NOT NULL,
  updated_at TEXT NOT NULL
);
)SQL"},
      {"0010_payroll", R"SQL(
-- One period per organization and month; a cancelled period stays beside the
-- live one that replaces it.
CREATE TABLE payroll_periods (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  period TEXT NOT NULL,
  year INTEGER NOT NULL,
  month INTEGER NOT NULL,
  from_date TEXT NOT NULL,
  to_date TEXT NOT NULL,
  status TEXT NOT NULL,
  paid_at TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE UNIQUE INDEX payroll_periods_live ON payroll_periods(organization_id, period) WHERE status <> 'cancelled';
CREATE INDEX payroll_periods_organization ON payroll_periods(organization_id, from_date);

-- A day's pay set by hand; it outlives a cancelled period of its month.
CREATE TABLE payroll_day_overrides (
  organization_id TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  local_date TEXT NOT NULL,
  amount INTEGER NOT NULL,
  note TEXT,
  updated_by TEXT,
  updated_at TEXT NOT NULL,
  PRIMARY KEY (employee_id, local_date)
);
CREATE INDEX payroll_day_overrides_organization ON payroll_day_overrides(organization_id, local_date);

-- Bonuses set by hand for one period: kind `attendance` (replaces the rule's)
-- or `transaction`.
CREATE TABLE payroll_period_bonuses (
  period_id TEXT NOT NULL REFERENCES payroll_periods(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  amount INTEGER NOT NULL,
  note TEXT,
  updated_at TEXT NOT NULL,
  PRIMARY KEY (period_id, employee_id, kind)
);

-- The lines of a paid or cancelled period as they were then (client form).
CREATE TABLE payroll_lines (
  period_id TEXT NOT NULL REFERENCES payroll_periods(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  employee_name TEXT NOT NULL,
  net INTEGER NOT NULL,
  line TEXT NOT NULL,
  PRIMARY KEY (period_id, employee_id)
);

-- Deductions from cash advances fixed with a frozen period; ledger_id is the
-- advance's ledger entry once booked.
CREATE TABLE payroll_kasbon_items (
  period_id TEXT NOT NULL REFERENCES payroll_periods(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  cash_advance_id TEXT NOT NULL,
  amount INTEGER NOT NULL,
  ledger_id TEXT,
  PRIMARY KEY (period_id, employee_id, cash_advance_id)
);
)SQL"},
  };
  // The back-fills tie entries to each other. 0002 gives every branch existing at that moment the
  // default rule: working days 1 to 6 in weekday_of_date's numbering (Monday to Saturday), end
  // time 17:00 and three windows. It also gives each organization lacking one a mechanic role with
  // copied modules and permissions. 0007 then fills each employee's role_id from their membership
  // and falls back to that mechanic role. Two partial unique indexes allow any number of cancelled
  // payroll periods but one other per organization and period, and one payroll_deduction per
  // advance and period.
  return list;
}

// Returns how many scripts this call ran. A fresh database gives 10 for the ten entries of
// migrations(), and an immediate second call gives 0. A database that recorded 0001 to 0008 gives
// 2. A name missing from the table runs even when later names are recorded, so a gap is filled
// rather than skipped. The clock only stamps applied_at and has no part in choosing which scripts
// run. Passing another list lets a caller apply scripts other than migrations(). Names are matched
// exactly, so the same name in two lists counts as applied by either.
int migrate(Database& db, const Clock& clock, const std::vector<Migration>& list) {
  // IF NOT EXISTS makes this statement a no-op on every call after the first. It runs before the
  // loop and outside any transaction because the check inside the loop queries this table. name is
  // UNIQUE, so a script name can be recorded at most once. applied_at holds the text of
  // format_instant, the same form the other tables use for their timestamps. The AUTOINCREMENT id
  // grows with each recorded row.
  db.exec(
      "CREATE TABLE IF NOT EXISTS schema_migrations ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " name TEXT NOT NULL UNIQUE,"
      " applied_at TEXT NOT NULL)");
  // Counts only scripts committed during this call; entries skipped as already recorded add
  // nothing.
  int applied = 0;
  // Entries are visited strictly in vector order. Nothing in the loop catches an exception, so a
  // failing entry leaves every later one unvisited. The next call starts again from the top, skips
  // what was committed, and resumes at the entry that failed.
  for (const Migration& m : list) {
    // Only the name is checked; the script text is never compared. Editing an entry that a
    // database already recorded changes nothing in that database, and a renamed entry counts as
    // new and runs again.
    if (db.query_one("SELECT 1 FROM schema_migrations WHERE name = ?", {m.name})) continue;
    // The script and the record of its name share this transaction, so the commit below makes both
    // permanent together. If exec or run throws, commit is never reached and the name stays
    // unrecorded, so the next call retries that entry from its first statement.
    Transaction tx(db);
    // Each script holds many statements of CREATE, ALTER, INSERT, UPDATE and INDEX. Some of them
    // read rows left by earlier scripts; for example, 0007 looks up the mechanic roles that 0002
    // inserted, and both 0002 and 0007 read existing employees, members, branches and
    // organizations.
    db.exec(m.sql);
    // This runs after the script, so a name is only recorded for a script whose exec returned. The
    // UNIQUE constraint on name rejects a second row with the same name.
    db.run("INSERT INTO schema_migrations (name, applied_at) VALUES (?, ?)",
           {m.name, format_instant(clock.now())});
    // Only after this commit does the entry count as applied, both for the counter and for the
    // name check in later calls.
    tx.commit();
    // Incremented after the commit, so a throwing entry is never counted.
    ++applied;
  }
  // Zero means every entry was already recorded, which is the normal result on a database that is
  // already current.
  return applied;
}

}  // namespace wirasta
