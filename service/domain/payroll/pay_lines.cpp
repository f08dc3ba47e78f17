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

struct SchemePeriod {
  std::string type;
  std::int64_t base_salary = 0;
  std::string from;
  std::optional<std::string> until;
  bool covers(const std::string& day) const { return from <= day && (!until || *until >= day); }
};

struct DayRecord {
  std::string id;
  std::string status;
  bool meal_eligible = false;
  std::int64_t meal_amount = 0;
};

struct DayOverride {
  std::int64_t amount = 0;
  std::optional<std::string> note;
};

struct MonthBonus {
  std::int64_t amount = 0;
  std::optional<std::string> note;
};

struct JobShare {
  std::string job_id;
  std::string description;
  std::string local_date;
  std::int64_t employee_share = 0;
  std::int64_t allocated = 0;
};

struct Advance {
  std::string id;
  std::int64_t remaining = 0;
};

struct EmployeeData {
  std::string name;
  std::optional<std::int64_t> personal_meal;
  std::int64_t branch_meal = 0;
  std::vector<SchemePeriod> schemes;  // by start
  std::map<std::string, DayRecord> records;
  std::map<std::string, DayOverride> overrides;
  std::vector<JobShare> jobs;
  std::vector<Advance> advances;  // paid out by the month's end, oldest first
  std::optional<std::string> hired_on;
  bool attendance_required = true;
  std::vector<int> working_days;
  std::optional<std::int64_t> own_bonus;
  std::optional<MonthBonus> attendance_bonus;
  std::optional<MonthBonus> transaction_bonus;
};

// The pay of a day by the scheme in force that day, before any hand-set amount.
std::int64_t automatic_amount(const SchemePeriod* scheme, const std::optional<std::string>& status) {
  if (!scheme || scheme->type == "percentage" || !status) return 0;
  if (*status == "present" || *status == "late" || *status == "incomplete") return scheme->base_salary;
  if (*status == "half_day") return scheme->base_salary / 2;
  return 0;
}

bool is_paid_status(const std::string& status) {
  return status == "present" || status == "late" || status == "incomplete" || status == "half_day";
}

// `and e.employee_id = ?` when one employee is asked for.
std::string one_employee(const std::optional<std::string>& only, const char* column) {
  return only ? std::string(" AND ") + column + " = ?" : "";
}

std::vector<SqlValue> with_employee(std::vector<SqlValue> params, const std::optional<std::string>& only) {
  if (only) params.emplace_back(*only);
  return params;
}

std::map<std::string, EmployeeData> load_month(Database& db, const PayMonth& m, const std::optional<std::string>& only) {
  std::map<std::string, EmployeeData> employees;
  // Active in the month (started by its end), or with pay data in it.
  for (const Row& row : db.query(
           "SELECT e.id, e.name, e.meal_allowance_amount,"
           " COALESCE((SELECT r.meal_allowance_amount FROM attendance_rules r WHERE r.branch_id = e.branch_id), 0),"
           " e.hired_on, e.attendance_required,"
           " COALESCE((SELECT r.working_days FROM attendance_rules r WHERE r.branch_id = e.branch_id), '[]')"
           " FROM employees e WHERE e.organization_id = ?" + one_employee(only, "e.id") +
               " AND ((e.status = 'active' AND COALESCE(e.hired_on, substr(e.created_at, 1, 10)) <= ?)"
               "  OR EXISTS (SELECT 1 FROM attendance_records a WHERE a.employee_id = e.id"
               "             AND a.local_date BETWEEN ? AND ?)"
               "  OR EXISTS (SELECT 1 FROM payroll_day_overrides d WHERE d.employee_id = e.id"
               "             AND d.local_date BETWEEN ? AND ?)"
               "  OR EXISTS (SELECT 1 FROM payroll_period_bonuses b WHERE b.employee_id = e.id AND b.period_id = ?)"
               "  OR EXISTS (SELECT 1 FROM job_assignments a JOIN jobs j ON j.id = a.job_id WHERE a.employee_id = e.id"
               "             AND j.local_date BETWEEN ? AND ? AND " + std::string(kJobCountsTowardPay) + "))",
           [&] {
             std::vector<SqlValue> p{m.organization_id};
             if (only) p.emplace_back(*only);
             for (const auto& v : {m.to, m.from, m.to, m.from, m.to, m.period_id, m.from, m.to}) p.emplace_back(v);
             return p;
           }())) {
    EmployeeData& e = employees[row.text(0)];
    e.name = row.text(1);
    if (!row.is_null(2)) e.personal_meal = row.integer(2);
    e.branch_meal = row.integer(3);
    e.hired_on = row.optional_text(4);
    e.attendance_required = row.integer(5) != 0;
    for (const json& day : json::parse(row.text(6))) e.working_days.push_back(day.get<int>());
    e.own_bonus = employee_bonus_amount(db, row.text(0));
  }
  for (const Row& row : db.query("SELECT employee_id, type, base_salary, effective_from, effective_until"
                                 " FROM pay_schemes WHERE organization_id = ?" +
                                     one_employee(only, "employee_id") +
                                     " AND effective_from <= ? AND (effective_until IS NULL OR effective_until >= ?)"
                                     " ORDER BY effective_from",
                                 [&] {
                                   auto p = with_employee({m.organization_id}, only);
                                   p.emplace_back(m.to);
                                   p.emplace_back(m.from);
                                   return p;
                                 }())) {
    auto it = employees.find(row.text(0));
    if (it == employees.end()) continue;
    it->second.schemes.push_back({row.text(1), row.integer(2), row.text(3), row.optional_text(4)});
  }
  // Organization, the one employee when asked for, and the month's first and last day.
  const auto month_params = [&] {
    auto p = with_employee({m.organization_id}, only);
    p.emplace_back(m.from);
    p.emplace_back(m.to);
    return p;
  };
  for (const Row& row :
       db.query("SELECT employee_id, local_date, id, status, meal_eligible, meal_allowance_amount"
                " FROM attendance_records WHERE organization_id = ?" + one_employee(only, "employee_id") +
                    " AND local_date BETWEEN ? AND ?",
                month_params())) {
    auto it = employees.find(row.text(0));
    if (it == employees.end()) continue;
    it->second.records[row.text(1)] = {row.text(2), row.text(3), row.integer(4) != 0, row.integer(5)};
  }
  for (const Row& row : db.query("SELECT employee_id, local_date, amount, note FROM payroll_day_overrides"
                                 " WHERE organization_id = ?" + one_employee(only, "employee_id") +
                                     " AND local_date BETWEEN ? AND ?",
                                 month_params())) {
    auto it = employees.find(row.text(0));
    if (it == employees.end()) continue;
    it->second.overrides[row.text(1)] = {row.integer(2), row.optional_text(3)};
  }
  for (const Row& row : db.query("SELECT employee_id, id, remaining_amount FROM cash_advances WHERE organization_id = ?" +
                                     one_employee(only, "employee_id") +
                                     " AND status IN ('disbursed', 'partially_paid') AND remaining_amount > 0"
                                     " AND substr(disbursed_at, 1, 10) <= ? ORDER BY disbursed_at, id",
                                 [&] {
                                   auto p = with_employee({m.organization_id}, only);
                                   p.emplace_back(m.to);
                                   return p;
                                 }())) {
    auto it = employees.find(row.text(0));
    if (it == employees.end()) continue;
    it->second.advances.push_back({row.text(1), row.integer(2)});
  }
  // Jobs of the month count unless rejected or cancelled.
  for (const Row& row : db.query("SELECT a.employee_id, j.id, j.description, j.local_date, a.employee_share_amount,"
                                 " a.allocated_amount FROM job_assignments a JOIN jobs j ON j.id = a.job_id"
                                 " WHERE j.organization_id = ?" + one_employee(only, "a.employee_id") +
                                     " AND j.local_date BETWEEN ? AND ? AND " + kJobCountsTowardPay +
                                     " ORDER BY j.local_date, j.created_at, j.id",
                                 month_params())) {
    auto it = employees.find(row.text(0));
    if (it == employees.end()) continue;
    it->second.jobs.push_back({row.text(1), row.text(2), row.text(3), row.integer(4), row.integer(5)});
  }
  for (const Row& row : db.query("SELECT employee_id, kind, amount, note FROM payroll_period_bonuses"
                                 " WHERE period_id = ?" + one_employee(only, "employee_id"),
                                 with_employee({m.period_id}, only))) {
    auto it = employees.find(row.text(0));
    if (it == employees.end()) continue;
    MonthBonus bonus{row.integer(2), row.optional_text(3)};
    (row.text(1) == "transaction" ? it->second.transaction_bonus : it->second.attendance_bonus) = bonus;
  }
  return employees;
}

const SchemePeriod* scheme_on(const EmployeeData& e, const std::string& day) {
  for (const SchemePeriod& s : e.schemes) {
    if (s.covers(day)) return &s;
  }
  return nullptr;
}

json nullable_text(const std::optional<std::string>& text) { return text ? json(*text) : json(); }

// The month's bonus by the organization's rule, for the days that have ended.
BonusVerdict rule_bonus(const EmployeeData& e, const BonusRule& rule, const PayMonth& m) {
  BonusInputs in{rule, e.own_bonus, {}, m.from, m.to, add_days(m.today, -1), e.hired_on, e.attendance_required,
                 e.working_days};
  for (const auto& [day, record] : e.records) in.records.push_back({day, record.status});
  return evaluate_attendance_bonus(in);
}

json line_of(const std::string& period_id, const std::string& employee_id, const EmployeeData& e, const PayMonth& m,
             const BonusRule& rule) {
  const std::string last_counted = std::min(m.to, std::max(m.from, m.today));
  json days = json::array();
  std::int64_t wage = 0;
  std::int64_t paid_days = 0;
  std::int64_t half_days = 0;
  std::int64_t custom_days = 0;
  for (std::string day = m.from; day <= m.to; day = add_days(day, 1)) {
    const auto record = e.records.find(day);
    const std::optional<std::string> status =
        record == e.records.end() ? std::nullopt : std::optional<std::string>(record->second.status);
    const std::int64_t automatic = automatic_amount(scheme_on(e, day), status);
    const auto custom = e.overrides.find(day);
    const bool is_custom = custom != e.overrides.end();
    const std::int64_t amount = is_custom ? custom->second.amount : automatic;
    wage += amount;
    if (status && is_paid_status(*status)) ++paid_days;
    if (status == "half_day") ++half_days;
    if (is_custom) ++custom_days;
    days.push_back({{"localDate", day},
                    {"attendanceStatus", nullable_text(status)},
                    {"amount", amount},
                    {"autoAmount", automatic},
                    {"custom", is_custom},
                    {"note", is_custom ? nullable_text(custom->second.note) : json()}});
  }

  // The scheme of the last day so far names the type and the rate; before the
  // first scheme starts, the month's first scheme does.
  const SchemePeriod* current = scheme_on(e, last_counted);
  if (!current && !e.schemes.empty()) current = &e.schemes.front();

  json attendance = json::array();
  std::int64_t meal = 0;
  std::int64_t meal_days = 0;
  for (const auto& [day, record] : e.records) {
    attendance.push_back({{"attendanceRecordId", record.id},
                          {"localDate", day},
                          {"status", record.status},
                          {"mealEligible", record.meal_eligible},
                          {"mealAllowanceAmount", record.meal_eligible ? record.meal_amount : 0}});
    if (record.meal_eligible) {
      meal += record.meal_amount;
      ++meal_days;
    }
  }

  const std::int64_t transaction_bonus = e.transaction_bonus ? e.transaction_bonus->amount : 0;
  std::int64_t bonus = 0;
  std::string bonus_source = "none";
  json bonus_note;
  json bonus_present;
  json bonus_absent;
  if (e.attendance_bonus) {
    bonus = e.attendance_bonus->amount;
    bonus_source = "override";
    bonus_note = nullable_text(e.attendance_bonus->note);
  } else {
    const BonusVerdict verdict = rule_bonus(e, rule, m);
    bonus = verdict.amount;
    bonus_source = verdict.source;
    if (verdict.present_days) bonus_present = *verdict.present_days;
    if (verdict.absent_days) bonus_absent = *verdict.absent_days;
  }
  json jobs = json::array();
  std::int64_t job_employee_share = 0;
  std::int64_t job_company_share = 0;
  for (const JobShare& job : e.jobs) {
    jobs.push_back({{"jobId", job.job_id},
                    {"description", job.description},
                    {"localDate", job.local_date},
                    {"employeeShareAmount", job.employee_share}});
    job_employee_share += job.employee_share;
    job_company_share += job.allocated - job.employee_share;
  }
  const std::int64_t gross = wage + job_employee_share + transaction_bonus + bonus + meal;
  const std::int64_t kasbon_deduction = 0;
  const std::int64_t other_deduction = 0;
  const std::int64_t attendance_deduction = 0;

  return {{"id", period_id + "-" + employee_id},
          {"employeeId", employee_id},
          {"employeeDisplayName", e.name},
          {"compensationType", current ? current->type : "fixed"},
          {"baseSalary", current ? current->base_salary : 0},
          {"fixedSalary", wage},
          {"paidAttendanceDays", paid_days},
          {"halfAttendanceDays", half_days},
          {"customDays", custom_days},
          {"days", days},
          {"jobCount", static_cast<std::int64_t>(e.jobs.size())},
          {"jobEmployeeShare", job_employee_share},
          {"jobCompanyShare", job_company_share},
          {"transactionBonus", transaction_bonus},
          {"transactionBonusNote", e.transaction_bonus ? nullable_text(e.transaction_bonus->note) : json()},
          {"bonus", bonus},
          {"bonusSource", bonus_source},
          {"bonusNote", bonus_note},
          {"bonusPresentDays", bonus_present},
          {"bonusAbsentDays", bonus_absent},
          {"mealAllowance", meal},
          {"mealEligibleDays", meal_days},
          {"mealAllowanceRate", e.personal_meal.value_or(e.branch_meal)},
          {"gross", gross},
          {"kasbonDeduction", kasbon_deduction},
          {"otherDeduction", other_deduction},
          {"attendanceDeduction", attendance_deduction},
          {"net", gross - kasbon_deduction - other_deduction - attendance_deduction},
          {"jobs", jobs},
          {"attendance", attendance},
          {"kasbon", json::array()}};
}

// The months before `m` that are neither paid nor cancelled, oldest first:
// their deductions come before this month's.
std::vector<PayMonth> earlier_unpaid(Database& db, const PayMonth& m) {
  std::vector<PayMonth> out;
  for (const Row& row : db.query("SELECT id, from_date, to_date FROM payroll_periods WHERE organization_id = ?"
                                 " AND status NOT IN ('paid', 'cancelled') AND from_date < ? ORDER BY from_date",
                                 {m.organization_id, m.from})) {
    out.push_back({m.organization_id, row.text(0), row.text(1), row.text(2), m.today});
  }
  return out;
}

std::vector<json> base_lines(Database& db, const PayMonth& month, const std::map<std::string, EmployeeData>& employees);

// Deducts what the employee's paid-out advances still owe, up to the gross,
// after the earlier unpaid months have planned theirs; oldest advance first.
void plan_kasbon(Database& db, const PayMonth& m, const std::string& employee_id, const EmployeeData& e, json& line) {
  if (e.advances.empty()) return;
  std::vector<std::int64_t> left;
  for (const Advance& a : e.advances) left.push_back(a.remaining);
  const auto take = [&](std::int64_t want, json* items) {
    std::int64_t taken = 0;
    for (std::size_t i = 0; i < left.size() && want > 0; ++i) {
      const std::int64_t part = std::min(left[i], want);
      if (part <= 0) continue;
      left[i] -= part;
      want -= part;
      taken += part;
      if (items) items->push_back({{"cashAdvanceId", e.advances[i].id}, {"amount", part}, {"ledgerId", nullptr}});
    }
    return taken;
  };
  for (const PayMonth& earlier : earlier_unpaid(db, m)) {
    const auto data = load_month(db, earlier, employee_id);
    for (const json& other : base_lines(db, earlier, data)) take(other["gross"].get<std::int64_t>(), nullptr);
  }
  json items = json::array();
  const std::int64_t deduction = take(line["gross"].get<std::int64_t>(), &items);
  line["kasbonDeduction"] = deduction;
  line["kasbon"] = items;
  line["net"] = line["gross"].get<std::int64_t>() - deduction - line["otherDeduction"].get<std::int64_t>() -
                line["attendanceDeduction"].get<std::int64_t>();
}

std::vector<json> base_lines(Database& db, const PayMonth& month, const std::map<std::string, EmployeeData>& employees) {
  const BonusRule rule = load_bonus_rule(db, month.organization_id);
  std::vector<json> lines;
  lines.reserve(employees.size());
  for (const auto& [id, data] : employees) lines.push_back(line_of(month.period_id, id, data, month, rule));
  return lines;
}

}  // namespace

std::vector<json> compute_pay_lines(Database& db, const PayMonth& month, const std::optional<std::string>& only_employee) {
  const auto employees = load_month(db, month, only_employee);
  std::vector<json> lines = base_lines(db, month, employees);
  for (json& line : lines) {
    const std::string& id = line["employeeId"].get_ref<const std::string&>();
    plan_kasbon(db, month, id, employees.at(id), line);
  }
  std::sort(lines.begin(), lines.end(), [](const json& a, const json& b) {
    const auto& an = a["employeeDisplayName"].get_ref<const std::string&>();
    const auto& bn = b["employeeDisplayName"].get_ref<const std::string&>();
    return an != bn ? an < bn : a["employeeId"].get_ref<const std::string&>() < b["employeeId"].get_ref<const std::string&>();
  });
  return lines;
}

json summary_line(const json& line) {
  json out = line;
  for (const char* key : {"days", "jobs", "attendance", "kasbon"}) out.erase(key);
  return out;
}

}  // namespace wirasta
