/*
 * Creates, lists and reads monthly payroll periods and their pay lines. `ensure_periods` makes
 * sure each month from the organization's first month to the current one has a period that is not
 * cancelled, and moves drafts whose month has ended to `calculated`. A frozen or cancelled
 * period's lines come from its stored snapshot, while live periods are computed through the pay
 * line functions. `lines_of_periods` groups all its live periods into a single
 * `compute_unpaid_pay_lines` pass. `store_snapshot` replaces a period's stored lines.
 */
#include "domain/payroll/payroll_periods.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "domain/auth/secrets.h"
#include "domain/employees/employees.h"
#include "domain/organizations/organizations.h"
#include "domain/payroll/pay_lines.h"

namespace wirasta {

namespace {

using nlohmann::json;

constexpr const char* kPeriodColumns =
    "id, organization_id, period, year, month, from_date, to_date, status, paid_at FROM payroll_periods";

// The fields are read in the column order of `kPeriodColumns`.
PayrollPeriod period_of(const Row& row) {
  return {row.text(0),
          row.text(1),
          row.text(2),
          static_cast<int>(row.integer(3)),
          static_cast<int>(row.integer(4)),
          row.text(5),
          row.text(6),
          row.text(7),
          row.optional_text(8)};
}

std::chrono::year_month month_of(const std::string& day) {
  // Dereferences the parse result, so `day` must be a valid date.
  const std::chrono::year_month_day ymd{*parse_calendar_date(day)};
  return ymd.year() / ymd.month();
}

// Formats a date as `YYYY-MM-DD`, with a zero-padded four-digit year.
std::string day_text(std::chrono::year_month_day d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return text;
}

// YYYY-MM.
std::string month_key(std::chrono::year_month m) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(m.year()), static_cast<unsigned>(m.month()));
  return text;
}

// The first month to pay: the organization's own, or an earlier one holding
// attendance or hand-set pay (records brought in from before it joined).
std::chrono::year_month first_month(Database& db, const std::string& organization_id, const std::string& zone) {
  // Dereferences the organization row, so the organization must exist.
  auto org = db.query_one("SELECT created_at FROM organizations WHERE id = ?", {organization_id});
  std::string first = local_date(*parse_instant(org->text(0)), zone);
  auto earliest = db.query_one(
      "SELECT MIN(d) FROM (SELECT MIN(local_date) AS d FROM attendance_records WHERE organization_id = ?"
      " UNION ALL SELECT MIN(local_date) FROM payroll_day_overrides WHERE organization_id = ?)",
      {organization_id, organization_id});
  // Compared as `YYYY-MM-DD` text, so an earlier record date moves the first month back.
  if (earliest && !earliest->is_null(0) && earliest->text(0) < first) first = earliest->text(0);
  return month_of(first);
}

}  // namespace

void ensure_periods(Database& db, const Clock& clock, const std::string& organization_id) {
  auto zone = db.query_one("SELECT timezone FROM organizations WHERE id = ?", {organization_id});
  // An unknown organization gets no periods.
  if (!zone) return;
  const std::string today = local_date(clock.now(), zone->text(0));
  const auto current = month_of(today);
  // Cancelled periods are left out, so a month whose only period was cancelled gets a new one.
  std::set<std::string> live;
  for (const Row& row : db.query("SELECT period FROM payroll_periods WHERE organization_id = ? AND status <> 'cancelled'",
                                 {organization_id})) {
    live.insert(row.text(0));
  }
  const std::string now = format_instant(clock.now());
  // `year_month` arithmetic rolls December over into January of the next year.
  for (auto m = first_month(db, organization_id, zone->text(0)); m <= current; m += std::chrono::months{1}) {
    const std::string key = month_key(m);
    if (live.contains(key)) continue;
    // `std::chrono::last` gives the month's real last day, including 29 February in leap years.
    const std::string to = day_text(m.year() / m.month() / std::chrono::last);
    db.run("INSERT INTO payroll_periods (id, organization_id, period, year, month, from_date, to_date, status,"
           " created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {new_id(), organization_id, key, static_cast<std::int64_t>(static_cast<int>(m.year())),
            static_cast<std::int64_t>(static_cast<unsigned>(m.month())), day_text(m.year() / m.month() / 1), to,
            std::string(to < today ? "calculated" : "draft"), now, now});
  }
  // Draft periods that ended before today move to `calculated`; the check first skips the update
  // when there are none.
  if (db.query_one("SELECT 1 FROM payroll_periods WHERE organization_id = ? AND status = 'draft' AND to_date < ?",
                   {organization_id, today})) {
    db.run("UPDATE payroll_periods SET status = 'calculated', updated_at = ?"
           " WHERE organization_id = ? AND status = 'draft' AND to_date < ?",
           {now, organization_id, today});
  }
}

std::vector<PayrollPeriod> list_periods(Database& db, const std::string& organization_id) {
  std::vector<PayrollPeriod> out;
  // Newest month first; within one month, a period that is not cancelled sorts before cancelled
  // ones, since false sorts before true, and then the newest created comes first.
  for (const Row& row : db.query(std::string("SELECT ") + kPeriodColumns +
                                     " WHERE organization_id = ?"
                                     " ORDER BY period DESC, status = 'cancelled', created_at DESC",
                                 {organization_id})) {
    out.push_back(period_of(row));
  }
  return out;
}

std::optional<PayrollPeriod> find_period(Database& db, const std::string& organization_id, const std::string& id) {
  auto row = db.query_one(std::string("SELECT ") + kPeriodColumns + " WHERE organization_id = ? AND id = ?",
                          {organization_id, id});
  if (!row) return std::nullopt;
  return period_of(*row);
}

// The period that is not cancelled and whose date range holds `day`.
std::optional<PayrollPeriod> live_period_on(Database& db, const std::string& organization_id, const std::string& day) {
  auto row = db.query_one(std::string("SELECT ") + kPeriodColumns +
                              " WHERE organization_id = ? AND status <> 'cancelled' AND from_date <= ? AND to_date >= ?",
                          {organization_id, day, day});
  if (!row) return std::nullopt;
  return period_of(*row);
}

json period_json(const PayrollPeriod& p) {
  return {{"id", p.id},     {"year", p.year},     {"month", p.month},   {"period", p.period},
          {"from", p.from}, {"to", p.to},         {"status", p.status}, {"paidAt", p.paid_at ? json(*p.paid_at) : json()}};
}

namespace {

// The snapshot of a frozen or cancelled period; none when the period is live
// or was frozen without one (set up by hand: read as it stands).
std::optional<std::vector<json>> snapshot_lines(Database& db, const PayrollPeriod& p,
                                                const std::optional<std::string>& only_employee) {
  // Live periods never read a snapshot.
  if (!p.frozen() && !p.cancelled()) return std::nullopt;
  std::vector<json> stored;
  const std::string sql = std::string("SELECT line FROM payroll_lines WHERE period_id = ?") +
                          (only_employee ? " AND employee_id = ?" : "") + " ORDER BY employee_name, employee_id";
  std::vector<SqlValue> params{p.id};
  if (only_employee) params.emplace_back(*only_employee);
  for (const Row& row : db.query(sql, params)) stored.push_back(json::parse(row.text(0)));
  // If the filter matches nothing but the period does have stored rows (for example, the asked
  // employee is not in the snapshot), this returns an empty list instead of computing live lines.
  if (!stored.empty() || db.query_one("SELECT 1 FROM payroll_lines WHERE period_id = ?", {p.id})) return stored;
  return std::nullopt;
}

}  // namespace

std::vector<json> period_lines(Database& db, const Clock& clock, const PayrollPeriod& p,
                               const std::optional<std::string>& only_employee) {
  // A snapshot wins whenever there is one; otherwise the lines are computed with the
  // organization's today.
  if (auto stored = snapshot_lines(db, p, only_employee)) return std::move(*stored);
  return compute_pay_lines(
      db, {p.organization_id, p.id, p.from, p.to, organization_today(db, clock, p.organization_id)}, only_employee);
}

std::vector<PeriodLines> lines_of_periods(Database& db, const Clock& clock, const std::string& organization_id,
                                          const std::function<bool(const PayrollPeriod&)>& wanted,
                                          const std::optional<std::string>& only_employee) {
  std::vector<PeriodLines> out;
  std::map<std::string, std::size_t> computed;  // period id → index in `out` of a period to compute
  // `out` keeps `list_periods` order, newest first, and cancelled periods are skipped.
  for (PayrollPeriod& p : list_periods(db, organization_id)) {
    if (p.cancelled() || !wanted(p)) continue;
    auto stored = snapshot_lines(db, p, only_employee);
    const bool live = !stored;
    out.push_back({std::move(p), live ? std::vector<json>{} : std::move(*stored)});
    // A live period gets an empty placeholder that is filled after the batch computation.
    if (live) computed.emplace(out.back().period.id, out.size() - 1);
  }
  if (computed.empty()) return out;
  // Only the live periods found above are wanted, matched by period id.
  auto lines = compute_unpaid_pay_lines(
      db, organization_id, organization_today(db, clock, organization_id),
      [&](const PayMonth& m) { return computed.contains(m.period_id); }, only_employee);
  for (auto& [id, index] : computed) {
    auto it = lines.find(id);
    // A paid period without a snapshot is not among the unpaid months.
    out[index].lines = it != lines.end() ? std::move(it->second) : period_lines(db, clock, out[index].period, only_employee);
  }
  return out;
}

// Lines of every employee, computed live; any stored snapshot is ignored.
std::vector<json> live_lines(Database& db, const Clock& clock, const PayrollPeriod& p) {
  return compute_pay_lines(db, {p.organization_id, p.id, p.from, p.to, organization_today(db, clock, p.organization_id)});
}

void store_snapshot(Database& db, const PayrollPeriod& p, const std::vector<json>& lines) {
  // Deleting first means each call replaces the snapshot instead of adding to it.
  db.run("DELETE FROM payroll_lines WHERE period_id = ?", {p.id});
  for (const json& line : lines) {
    db.run("INSERT INTO payroll_lines (period_id, employee_id, employee_name, net, line) VALUES (?, ?, ?, ?, ?)",
           {p.id, line["employeeId"].get<std::string>(), line["employeeDisplayName"].get<std::string>(),
            line["net"].get<std::int64_t>(), line.dump()});
  }
}

}  // namespace wirasta
