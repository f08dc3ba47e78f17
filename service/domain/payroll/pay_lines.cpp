/*
 * Builds each employee's pay line for a payroll month as client JSON. It loads the month's
 * employees and their pay data, totals day wages, meal allowance, bonuses and job shares into a
 * gross, and then deducts kasbon from outstanding cash advances. Months run in one pass, oldest
 * first, sharing a `KasbonTaken` map, so each month deducts only what the earlier unpaid months
 * left on an advance. Months that are not wanted only plan their deductions, while wanted months
 * produce lines sorted by name. `compute_pay_lines` puts the earlier unpaid months in front of the
 * asked month, and `compute_unpaid_pay_lines` runs every unpaid month up to the last wanted one.
 */
#include "domain/payroll/pay_lines.h"

#include <algorithm>
#include <map>

#include "domain/attendance/attendance_records.h"
#include "domain/clock.h"
#include "domain/jobs/jobs.h"
#include "domain/payroll/attendance_bonus.h"
#include "domain/payroll/bonus_rules.h"

namespace wirasta {

namespace {

using nlohmann::json;

// One pay scheme's validity window, with its dates kept as `YYYY-MM-DD` text so that string
// comparison is date order.
struct SchemePeriod {
  std::string type;
  std::int64_t base_salary = 0;
  std::string from;
  std::optional<std::string> until;
  // Both ends are inclusive, and an empty `until` leaves the scheme open: a scheme starting on the
  // 10th with no `until` covers the 10th and every later day.
  bool covers(const std::string& day) const { return from <= day && (!until || *until >= day); }
};

// One attendance record of an employee on one local date.
struct DayRecord {
  std::string id;
  std::string status;
  bool meal_eligible = false;
  // The allowance is counted only when `meal_eligible` is set, both in the meal total and in the
  // attendance list.
  std::int64_t meal_amount = 0;
};

// A hand-set day amount that replaces the automatic pay of that day entirely, even when it is
// lower or zero.
struct DayOverride {
  std::int64_t amount = 0;
  std::optional<std::string> note;
};

// A per-period bonus from `payroll_period_bonuses`.
struct MonthBonus {
  std::int64_t amount = 0;
  std::optional<std::string> note;
};

// An employee's share in one job of the month.
struct JobShare {
  std::string job_id;
  std::string description;
  std::string local_date;
  std::int64_t employee_share = 0;
  // The company's share of the job is `allocated` minus `employee_share`.
  std::int64_t allocated = 0;
};

struct Advance {
  std::string id;
  // The advance's `remaining_amount` as loaded; what earlier planned months take is tracked
  // separately in `KasbonTaken`, not subtracted here.
  std::int64_t remaining = 0;
};

// Everything `load_month` gathers for one employee; `records` and `overrides` are keyed by local
// date, so iterating them goes in date order.
struct EmployeeData {
  std::string name;
  // Empty when the employee has no own rate; the displayed rate then falls back to `branch_meal`.
  std::optional<std::int64_t> personal_meal;
  std::int64_t branch_meal = 0;
  std::vector<SchemePeriod> schemes;  // by start
  std::map<std::string, DayRecord> records;
  std::map<std::string, DayOverride> overrides;
  std::vector<JobShare> jobs;
  std::vector<Advance> advances;  // paid out by the month's end, oldest first
  std::optional<std::string> hired_on;
  bool attendance_required = true;
  // Day numbers parsed from the branch rule's JSON; empty when the branch has no rule, because of
  // the `'[]'` default.
  std::vector<int> working_days;
  std::optional<std::int64_t> own_bonus;
  std::optional<MonthBonus> attendance_bonus;
  std::optional<MonthBonus> transaction_bonus;
};

// Whose pay a load reads: every employee of the organization, one employee,
// or (to plan earlier months' kasbon) everyone whose advances still owe.
struct Scope {
  // When set, this takes precedence over `owing_kasbon` in both `scoped` and `with_scope`.
  std::optional<std::string> employee;
  bool owing_kasbon = false;
};

// The subquery needs the organization id as its parameter, which `with_scope` adds.
constexpr const char* kOwing =
    " IN (SELECT employee_id FROM cash_advances WHERE organization_id = ?"
    " AND status IN ('disbursed', 'partially_paid') AND remaining_amount > 0)";

// The scope's condition on `column`, and its parameter, which follows the
// query's first one.
std::string scoped(const Scope& scope, const char* column) {
  // The employee check comes first, just as in `with_scope`, so the placeholders and the
  // parameters stay in step when both fields are set.
  if (scope.employee) return std::string(" AND ") + column + " = ?";
  if (scope.owing_kasbon) return std::string(" AND ") + column + kOwing;
  return "";
}

// Parameters in placeholder order: `first`, then at most one scope parameter, then `rest`. With an
// employee scope this gives `[first, employee, rest...]`, and with the owing scope `[first,
// organization_id, rest...]`.
std::vector<SqlValue> with_scope(SqlValue first, const Scope& scope, const std::string& organization_id,
                                 std::initializer_list<std::string> rest = {}) {
  std::vector<SqlValue> params{std::move(first)};
  if (scope.employee) params.emplace_back(*scope.employee);
  if (!scope.employee && scope.owing_kasbon) params.emplace_back(organization_id);
  for (const std::string& value : rest) params.emplace_back(value);
  return params;
}

// Runs one query for the employees and then six queries for their data. Each data query has the
// same organization and scope filter, and only rows of employees found by the first query are
// kept.
std::map<std::string, EmployeeData> load_month(Database& db, const PayMonth& m, const Scope& scope) {
  std::map<std::string, EmployeeData> employees;
  const std::string& org = m.organization_id;
  // Active in the month (started by its end), or with pay data in it.
  for (const Row& row : db.query(
           "SELECT e.id, e.name, e.meal_allowance_amount,"
           " COALESCE((SELECT r.meal_allowance_amount FROM attendance_rules r WHERE r.branch_id = e.branch_id), 0),"
           " e.hired_on, e.attendance_required,"
           " COALESCE((SELECT r.working_days FROM attendance_rules r WHERE r.branch_id = e.branch_id), '[]'),"
           " (SELECT b.amount FROM employee_bonus_amounts b WHERE b.employee_id = e.id)"
           " FROM employees e WHERE e.organization_id = ?" + scoped(scope, "e.id") +
               " AND ((e.status = 'active' AND COALESCE(e.hired_on, substr(e.created_at, 1, 10)) <= ?)"
               "  OR EXISTS (SELECT 1 FROM attendance_records a WHERE a.organization_id = e.organization_id"
               "             AND a.employee_id = e.id AND a.local_date BETWEEN ? AND ?)"
               "  OR EXISTS (SELECT 1 FROM payroll_day_overrides d WHERE d.employee_id = e.id"
               "             AND d.local_date BETWEEN ? AND ?)"
               "  OR EXISTS (SELECT 1 FROM payroll_period_bonuses b WHERE b.employee_id = e.id AND b.period_id = ?)"
               "  OR EXISTS (SELECT 1 FROM job_assignments a JOIN jobs j ON j.id = a.job_id WHERE a.employee_id = e.id"
               "             AND j.local_date BETWEEN ? AND ? AND " + std::string(kJobCountsTowardPay) + "))",
           with_scope(org, scope, org, {m.to, m.from, m.to, m.from, m.to, m.period_id, m.from, m.to}))) {
    // `operator[]` creates the entry the first time an id is seen.
    EmployeeData& e = employees[row.text(0)];
    e.name = row.text(1);
    if (!row.is_null(2)) e.personal_meal = row.integer(2);
    e.branch_meal = row.integer(3);
    e.hired_on = row.optional_text(4);
    e.attendance_required = row.integer(5) != 0;
    // Each element of the JSON array must be an integer day number.
    for (const json& day : json::parse(row.text(6))) e.working_days.push_back(day.get<int>());
    if (!row.is_null(7)) e.own_bonus = row.integer(7);
  }
  // With no employees there is nothing to attach, so the six data queries are skipped.
  if (employees.empty()) return employees;
  // Gives the employee's data, or null for rows of employees outside the first query's result,
  // which are then dropped.
  const auto in_month = [&](const Row& row) -> EmployeeData* {
    auto it = employees.find(row.text(0));
    return it == employees.end() ? nullptr : &it->second;
  };
  // Only schemes that overlap the month are loaded, ordered by start so that `scheme_on` finds the
  // earliest covering one.
  for (const Row& row : db.query("SELECT employee_id, type, base_salary, effective_from, effective_until"
                                 " FROM pay_schemes WHERE organization_id = ?" + scoped(scope, "employee_id") +
                                     " AND effective_from <= ? AND (effective_until IS NULL OR effective_until >= ?)"
                                     " ORDER BY effective_from",
                                 with_scope(org, scope, org, {m.to, m.from}))) {
    if (EmployeeData* e = in_month(row)) e->schemes.push_back({row.text(1), row.integer(2), row.text(3), row.optional_text(4)});
  }
  for (const Row& row :
       db.query("SELECT employee_id, local_date, id, status, meal_eligible, meal_allowance_amount"
                " FROM attendance_records WHERE organization_id = ?" + scoped(scope, "employee_id") +
                    " AND local_date BETWEEN ? AND ?",
                with_scope(org, scope, org, {m.from, m.to}))) {
    if (EmployeeData* e = in_month(row)) {
      // A second record on the same date replaces the first one in the map.
      e->records[row.text(1)] = {row.text(2), row.text(3), row.integer(4) != 0, row.integer(5)};
    }
  }
  for (const Row& row : db.query("SELECT employee_id, local_date, amount, note FROM payroll_day_overrides"
                                 " WHERE organization_id = ?" + scoped(scope, "employee_id") +
                                     " AND local_date BETWEEN ? AND ?",
                                 with_scope(org, scope, org, {m.from, m.to}))) {
    if (EmployeeData* e = in_month(row)) e->overrides[row.text(1)] = {row.integer(2), row.optional_text(3)};
  }
  // Advances whose date part of `disbursed_at` is on or before the month's last day. They are
  // ordered oldest first, with ties broken by id, which is the order in which `take_kasbon` drains
  // them.
  for (const Row& row : db.query("SELECT employee_id, id, remaining_amount FROM cash_advances WHERE organization_id = ?" +
                                     scoped(scope, "employee_id") +
                                     " AND status IN ('disbursed', 'partially_paid') AND remaining_amount > 0"
                                     " AND substr(disbursed_at, 1, 10) <= ? ORDER BY disbursed_at, id",
                                 with_scope(org, scope, org, {m.to}))) {
    if (EmployeeData* e = in_month(row)) e->advances.push_back({row.text(1), row.integer(2)});
  }
  // Jobs of the month count unless rejected or cancelled.
  for (const Row& row : db.query("SELECT a.employee_id, j.id, j.description, j.local_date, a.employee_share_amount,"
                                 " a.allocated_amount FROM job_assignments a JOIN jobs j ON j.id = a.job_id"
                                 " WHERE j.organization_id = ?" + scoped(scope, "a.employee_id") +
                                     " AND j.local_date BETWEEN ? AND ? AND " + kJobCountsTowardPay +
                                     " ORDER BY j.local_date, j.created_at, j.id",
                                 with_scope(org, scope, org, {m.from, m.to}))) {
    if (EmployeeData* e = in_month(row)) {
      e->jobs.push_back({row.text(1), row.text(2), row.text(3), row.integer(4), row.integer(5)});
    }
  }
  // This table is filtered by period rather than by organization, so `with_scope` gets the period
  // id first; the owing scope still appends the organization id for `kOwing`.
  for (const Row& row : db.query("SELECT employee_id, kind, amount, note FROM payroll_period_bonuses"
                                 " WHERE period_id = ?" + scoped(scope, "employee_id"),
                                 with_scope(m.period_id, scope, org))) {
    if (EmployeeData* e = in_month(row)) {
      // The kind `transaction` fills the transaction bonus, and any other kind is taken as the
      // attendance bonus override.
      MonthBonus bonus{row.integer(2), row.optional_text(3)};
      (row.text(1) == "transaction" ? e->transaction_bonus : e->attendance_bonus) = bonus;
    }
  }
  return employees;
}

// Returns the first scheme in start order that covers `day`, or null when none does.
const SchemePeriod* scheme_on(const EmployeeData& e, const std::string& day) {
  for (const SchemePeriod& s : e.schemes) {
    if (s.covers(day)) return &s;
  }
  return nullptr;
}

// The pay of a day by the scheme in force that day, before any hand-set amount.
std::int64_t automatic_amount(const SchemePeriod* scheme, const std::string* status) {
  // Percentage schemes, days without a scheme and days without a record pay nothing automatically.
  if (!scheme || scheme->type == "percentage" || !status) return 0;
  if (*status == "present" || *status == "late" || *status == "incomplete") return scheme->base_salary;
  // Integer division: a base of 100001 gives 50000 for a half day.
  if (*status == "half_day") return scheme->base_salary / 2;
  return 0;
}

// Must list the same statuses that `automatic_amount` pays for.
bool is_paid_status(const std::string& status) {
  return status == "present" || status == "late" || status == "incomplete" || status == "half_day";
}

json nullable_text(const std::optional<std::string>& text) { return text ? json(*text) : json(); }

// The month's bonus by the organization's rule, for the days that have ended.
BonusVerdict rule_bonus(const EmployeeData& e, const BonusRule& rule, const PayMonth& m) {
  // Days are counted as ended only up to yesterday (`today` minus one), so today's attendance does
  // not yet decide the bonus.
  BonusInputs in{rule, e.own_bonus, {}, m.from, m.to, add_days(m.today, -1), e.hired_on, e.attendance_required,
                 e.working_days};
  for (const auto& [day, record] : e.records) in.records.push_back({day, record.status});
  return evaluate_attendance_bonus(in);
}

// `status` and `custom` point into the `EmployeeData` maps, so a `DayPay` is valid only while that
// `EmployeeData` lives; `line_of` receives both together.
struct DayPay {
  std::string day;
  const std::string* status = nullptr;  // null: no record
  std::int64_t automatic = 0;
  const DayOverride* custom = nullptr;
  std::int64_t amount() const { return custom ? custom->amount : automatic; }
};

// Every figure of one employee's month before kasbon.
struct PayFigures {
  std::vector<DayPay> days;
  std::int64_t wage = 0;
  std::int64_t paid_days = 0;
  std::int64_t half_days = 0;
  std::int64_t custom_days = 0;
  const SchemePeriod* current = nullptr;
  std::int64_t meal = 0;
  std::int64_t meal_days = 0;
  std::int64_t transaction_bonus = 0;
  std::int64_t bonus = 0;
  std::string bonus_source = "none";
  std::optional<std::string> bonus_note;
  std::optional<int> bonus_present;
  std::optional<int> bonus_absent;
  std::int64_t job_employee_share = 0;
  std::int64_t job_company_share = 0;
  std::int64_t gross = 0;
};

// Walks every date from `m.from` to `m.to` inclusive, stepping with `add_days` and comparing the
// dates as text.
PayFigures figures_of(const EmployeeData& e, const PayMonth& m, const BonusRule& rule) {
  PayFigures f;
  for (std::string day = m.from; day <= m.to; day = add_days(day, 1)) {
    const auto record = e.records.find(day);
    const std::string* status = record == e.records.end() ? nullptr : &record->second.status;
    const auto custom = e.overrides.find(day);
    DayPay pay{day, status, automatic_amount(scheme_on(e, day), status),
               custom == e.overrides.end() ? nullptr : &custom->second};
    // An override's amount is used in place of the automatic amount, whatever the two values are.
    f.wage += pay.amount();
    if (status && is_paid_status(*status)) ++f.paid_days;
    if (status && *status == "half_day") ++f.half_days;
    // Overrides are counted even on days that have no attendance record.
    if (pay.custom) ++f.custom_days;
    f.days.push_back(std::move(pay));
  }
  // The scheme of the last day so far names the type and the rate; before the
  // first scheme starts, the month's first scheme does.
  f.current = scheme_on(e, std::min(m.to, std::max(m.from, m.today)));
  if (!f.current && !e.schemes.empty()) f.current = &e.schemes.front();

  // `records` holds only dates inside the month, so the meal total covers just this month.
  for (const auto& [day, record] : e.records) {
    if (!record.meal_eligible) continue;
    f.meal += record.meal_amount;
    ++f.meal_days;
  }
  f.transaction_bonus = e.transaction_bonus ? e.transaction_bonus->amount : 0;
  // A hand-set attendance bonus replaces the rule's result and leaves the present and absent
  // counts empty, so they render as null.
  if (e.attendance_bonus) {
    f.bonus = e.attendance_bonus->amount;
    f.bonus_source = "override";
    f.bonus_note = e.attendance_bonus->note;
  } else {
    const BonusVerdict verdict = rule_bonus(e, rule, m);
    f.bonus = verdict.amount;
    f.bonus_source = verdict.source;
    f.bonus_present = verdict.present_days;
    f.bonus_absent = verdict.absent_days;
  }
  for (const JobShare& job : e.jobs) {
    f.job_employee_share += job.employee_share;
    // For example, an allocation of 300000 with an employee share of 200000 adds 100000 to the
    // company share.
    f.job_company_share += job.allocated - job.employee_share;
  }
  // Kasbon is not part of the gross; `line_of` deducts it afterwards, up to this figure.
  f.gross = f.wage + f.job_employee_share + f.transaction_bonus + f.bonus + f.meal;
  return f;
}

// What the months planned so far take from each advance, by its id.
using KasbonTaken = std::map<std::string, std::int64_t>;

// Takes up to `want` from what the advances still owe after `taken`, oldest
// first; lists each part in `items` when given. Answers the sum taken.
std::int64_t take_kasbon(const std::vector<Advance>& advances, std::int64_t want, KasbonTaken& taken, json* items) {
  // Example: A owes 500 with 400 already taken, B owes 300, and `want` is 250. A gives min(100,
  // 250) = 100 and B gives min(300, 150) = 150, so the sum is 250. `taken` is updated even when
  // `items` is null.
  std::int64_t sum = 0;
  for (const Advance& advance : advances) {
    if (want <= 0) break;
    // `operator[]` adds a zero entry for an advance the first time it is seen.
    std::int64_t& already = taken[advance.id];
    const std::int64_t part = std::min(advance.remaining - already, want);
    // Skips an advance that earlier months or employees have already fully taken.
    if (part <= 0) continue;
    already += part;
    want -= part;
    sum += part;
    // `ledgerId` stays null until the period is paid and `book_deductions` fills it in.
    if (items) items->push_back({{"cashAdvanceId", advance.id}, {"amount", part}, {"ledgerId", nullptr}});
  }
  return sum;
}

// Builds a JSON object member by member. The library's initializer lists
// build every member as a two-element array first, several times slower over
// the thousands of day and attendance entries of a period.
class Members {
 public:
  // `std::map::emplace` keeps the first value when a key is repeated.
  Members& add(const char* key, json value) {
    members_.emplace(key, std::move(value));
    return *this;
  }
  json done() { return json(std::move(members_)); }

 private:
  json::object_t members_;
};

// Updates `taken` with this line's deductions, so calling it twice for the same employee and month
// would deduct twice.
json line_of(const std::string& period_id, const std::string& employee_id, const EmployeeData& e, const PayFigures& f,
             KasbonTaken& taken) {
  json::array_t days;
  days.reserve(f.days.size());
  for (const DayPay& day : f.days) {
    days.push_back(Members()
                       .add("localDate", day.day)
                       .add("attendanceStatus", day.status ? json(*day.status) : json())
                       .add("amount", day.amount())
                       .add("autoAmount", day.automatic)
                       .add("custom", day.custom != nullptr)
                       .add("note", day.custom ? nullable_text(day.custom->note) : json())
                       .done());
  }
  json::array_t attendance;
  attendance.reserve(e.records.size());
  for (const auto& [day, record] : e.records) {
    attendance.push_back(Members()
                             .add("attendanceRecordId", record.id)
                             .add("localDate", day)
                             .add("status", record.status)
                             .add("mealEligible", record.meal_eligible)
                             .add("mealAllowanceAmount", record.meal_eligible ? record.meal_amount : 0)
                             .done());
  }
  json::array_t jobs;
  jobs.reserve(e.jobs.size());
  for (const JobShare& job : e.jobs) {
    jobs.push_back(Members()
                       .add("jobId", job.job_id)
                       .add("description", job.description)
                       .add("localDate", job.local_date)
                       .add("employeeShareAmount", job.employee_share)
                       .done());
  }
  // Deducts what the employee's paid-out advances still owe, up to the gross.
  json kasbon = json::array();
  // Asking for at most the gross keeps the kasbon from pushing net below zero: a gross of 1000000
  // against 1500000 owed deducts 1000000 and leaves a net of 0.
  const std::int64_t kasbon_deduction = take_kasbon(e.advances, f.gross, taken, &kasbon);
  const std::int64_t other_deduction = 0;
  const std::int64_t attendance_deduction = 0;

  return Members()
      .add("id", period_id + "-" + employee_id)
      .add("employeeId", employee_id)
      .add("employeeDisplayName", e.name)
      .add("compensationType", f.current ? f.current->type : "fixed")
      .add("baseSalary", f.current ? f.current->base_salary : 0)
      .add("fixedSalary", f.wage)
      .add("paidAttendanceDays", f.paid_days)
      .add("halfAttendanceDays", f.half_days)
      .add("customDays", f.custom_days)
      .add("days", std::move(days))
      .add("jobCount", static_cast<std::int64_t>(e.jobs.size()))
      .add("jobEmployeeShare", f.job_employee_share)
      .add("jobCompanyShare", f.job_company_share)
      .add("transactionBonus", f.transaction_bonus)
      .add("transactionBonusNote", e.transaction_bonus ? nullable_text(e.transaction_bonus->note) : json())
      .add("bonus", f.bonus)
      .add("bonusSource", f.bonus_source)
      .add("bonusNote", nullable_text(f.bonus_note))
      .add("bonusPresentDays", f.bonus_present ? json(*f.bonus_present) : json())
      .add("bonusAbsentDays", f.bonus_absent ? json(*f.bonus_absent) : json())
      .add("mealAllowance", f.meal)
      .add("mealEligibleDays", f.meal_days)
      .add("mealAllowanceRate", e.personal_meal.value_or(e.branch_meal))
      .add("gross", f.gross)
      .add("kasbonDeduction", kasbon_deduction)
      .add("otherDeduction", other_deduction)
      .add("attendanceDeduction", attendance_deduction)
      .add("net", f.gross - kasbon_deduction - other_deduction - attendance_deduction)
      .add("jobs", std::move(jobs))
      .add("attendance", std::move(attendance))
      .add("kasbon", std::move(kasbon))
      .done();
}

// A month of the pass: its lines are built when wanted; otherwise it only
// plans what it deducts, before the later months.
struct PassMonth {
  // The payroll month this pass entry covers.
  PayMonth month;
  // Set only for months whose lines are returned; the others just plan deductions.
  bool wanted = false;
};

// The months before `m` that are neither paid nor cancelled, oldest first:
// their deductions come before this month's.
std::vector<PassMonth> earlier_unpaid(Database& db, const PayMonth& m) {
  std::vector<PassMonth> out;
  for (const Row& row : db.query("SELECT id, from_date, to_date FROM payroll_periods WHERE organization_id = ?"
                                 " AND status NOT IN ('paid', 'cancelled') AND from_date < ? ORDER BY from_date",
                                 {m.organization_id, m.from})) {
    // The fields are in `PayMonth` order: organization, period id, first day, last day, today.
    out.push_back({{m.organization_id, row.text(0), row.text(1), row.text(2), m.today}, false});
  }
  return out;
}

// One pass over `months`, oldest first, every one of the organization that
// is neither paid nor cancelled up to the last wanted one (the last may be of
// any status): each month deducts from the advances what the earlier ones
// left. Answers the lines of the wanted months, by name, in their order.
std::vector<std::vector<json>> run_months(Database& db, const std::vector<PassMonth>& months,
                                          const std::optional<std::string>& only_employee) {
  std::vector<std::vector<json>> out;
  if (months.empty()) return out;
  const BonusRule rule = load_bonus_rule(db, months.front().month.organization_id);
  KasbonTaken taken;
  for (const PassMonth& pass : months) {
    const PayMonth& m = pass.month;
    if (!pass.wanted) {
      // A planning month loads only employees whose advances still owe, and computes their gross
      // only to cap the deduction.
      for (const auto& [id, data] : load_month(db, m, {only_employee, true})) {
        // Employees with no advance paid out by that month have nothing to deduct.
        if (!data.advances.empty()) take_kasbon(data.advances, figures_of(data, m, rule).gross, taken, nullptr);
      }
      continue;
    }
    // A wanted month loads every employee in scope, whether or not they owe kasbon.
    const auto employees = load_month(db, m, {only_employee, false});
    std::vector<json> lines;
    lines.reserve(employees.size());
    for (const auto& [id, data] : employees) lines.push_back(line_of(m.period_id, id, data, figures_of(data, m, rule), taken));
    // Lines are sorted by display name, with equal names ordered by employee id.
    std::sort(lines.begin(), lines.end(), [](const json& a, const json& b) {
      const auto& an = a["employeeDisplayName"].get_ref<const std::string&>();
      const auto& bn = b["employeeDisplayName"].get_ref<const std::string&>();
      return an != bn ? an < bn
                      : a["employeeId"].get_ref<const std::string&>() < b["employeeId"].get_ref<const std::string&>();
    });
    out.push_back(std::move(lines));
  }
  return out;
}

}  // namespace

// The asked month is added last, after the earlier unpaid months, so their deductions come first.
std::vector<json> compute_pay_lines(Database& db, const PayMonth& month, const std::optional<std::string>& only_employee) {
  std::vector<PassMonth> months = earlier_unpaid(db, month);
  months.push_back({month, true});
  // Only the last month is wanted, so `run_months` answers exactly one vector.
  return std::move(run_months(db, months, only_employee).front());
}

std::map<std::string, std::vector<json>> compute_unpaid_pay_lines(
    Database& db, const std::string& organization_id, const std::string& today,
    const std::function<bool(const PayMonth&)>& wanted, const std::optional<std::string>& only_employee) {
  std::vector<PassMonth> months;
  for (const Row& row : db.query("SELECT id, from_date, to_date FROM payroll_periods WHERE organization_id = ?"
                                 " AND status NOT IN ('paid', 'cancelled') ORDER BY from_date",
                                 {organization_id})) {
    PayMonth m{organization_id, row.text(0), row.text(1), row.text(2), today};
    // `wanted` is called once for each unpaid period, in start order.
    const bool want = wanted(m);
    months.push_back({std::move(m), want});
  }
  // Months after the last wanted one change nothing asked for.
  while (!months.empty() && !months.back().wanted) months.pop_back();
  // The answers come in the order of the wanted months.
  auto lines = run_months(db, months, only_employee);
  std::map<std::string, std::vector<json>> out;
  // `next` walks `lines` in step with the wanted months, which appear in the same order.
  std::size_t next = 0;
  for (const PassMonth& pass : months) {
    if (pass.wanted) out.emplace(pass.month.period_id, std::move(lines[next++]));
  }
  return out;
}

// Takes the line by value and returns it with the four lists removed; erasing a key that is absent
// does nothing.
json summary_line(json line) {
  for (const char* key : {"days", "jobs", "attendance", "kasbon"}) line.erase(key);
  return line;
}

}  // namespace wirasta
