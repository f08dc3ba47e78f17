/*
 * Defines the HTTP handlers for payroll periods: listing them, showing one period or one
 * employee's line, the caller's own pay, marking a period paid, cancelling it, and setting or
 * clearing a day's pay or a month's attendance and transaction bonus by hand. Every handler that
 * reads a period first runs ensure_periods, so the current month has a period and ended drafts
 * have moved on before the lookup. Writing handlers check the body, then the period's state, then
 * open a transaction, change rows and write an audit entry whose before and after views are read
 * inside that same transaction. Day and bonus changes are refused once a period is frozen or
 * cancelled.
 */
#include "domain/payroll/payroll_routes.h"

#include "app/app.h"
#include "domain/audit/audit_writer.h"
#include "domain/payroll/pay_lines.h"
#include "domain/payroll/payroll_payment.h"
#include "domain/payroll/payroll_periods.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

using nlohmann::json;

constexpr std::int64_t kMaxAmount = 1'000'000'000;
constexpr std::size_t kMaxNote = 200;
constexpr const char* kAmountRule = "Jumlah harus angka bulat 0 sampai 1.000.000.000.";

// Holding either permission lets the caller read every employee's lines; anyone else sees at most
// the lines of their own employee record.
bool is_manager(const Principal& p) { return p.holds("payroll.view_all") || p.holds("payroll.calculate"); }

// The unsigned branch compares as uint64 before converting to int64, so a huge value such as 2^63
// is refused here instead of wrapping to a negative number. For example, 1'000'000'001 fails the
// first test, while 1'000'000'000 is returned unchanged.
std::int64_t checked_amount(const json& value) {
  // Only a JSON integer: 1500.0 and "1500" are refused like 1500.5.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxAmount)) throw ApiError::invalid(kAmountRule);
    return value.get<std::int64_t>();
  }
  // Negative integers are stored as signed and arrive here: -5 passes this test and then fails the
  // lower bound below.
  if (!value.is_number_integer()) throw ApiError::invalid(kAmountRule);
  const std::int64_t amount = value.get<std::int64_t>();
  if (amount < 0 || amount > kMaxAmount) throw ApiError::invalid(kAmountRule);
  return amount;
}

// Trimmed; empty or null means none.
std::optional<std::string> checked_note(const json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw ApiError::invalid("Catatan harus berupa teks.");
  std::string note = trim(value.get<std::string>());
  if (note.empty()) return std::nullopt;
  require_clean_name(note, "Catatan");
  if (character_count(note) > kMaxNote) throw ApiError::invalid("Catatan maksimal 200 huruf.");
  return note;
}

// An id that exists only in another organization gets the same not-found answer as an unknown id.
std::string checked_employee(Database& db, const std::string& organization_id, const json& value) {
  if (!value.is_string()) throw ApiError::invalid("Karyawan harus dipilih.");
  const std::string id = value.get<std::string>();
  if (!db.query_one("SELECT 1 FROM employees WHERE id = ? AND organization_id = ?", {id, organization_id})) {
    throw ApiError::not_found("Karyawan tidak ditemukan.");
  }
  return id;
}

// ensure_periods runs before the lookup, so on the first request of a new month that month's
// period already exists and can be found by id.
PayrollPeriod existing_period(RequestContext& ctx) {
  ensure_periods(ctx.db(), ctx.app.clock(), ctx.organization_id());
  auto found = find_period(ctx.db(), ctx.organization_id(), ctx.param("id"));
  if (!found) throw ApiError::not_found(kPeriodNotFound);
  return *found;
}

// A period whose days and bonuses may still change.
void require_open(const PayrollPeriod& p) {
  if (p.frozen()) throw ApiError::conflict(kFrozenText);
  if (p.cancelled()) throw ApiError::conflict(kCancelledText);
}

// Cancelled periods are listed too, in list_periods order, each as period_json alone without
// lines.
void list_payroll_periods(RequestContext& ctx) {
  ensure_periods(ctx.db(), ctx.app.clock(), ctx.organization_id());
  json periods = json::array();
  for (const PayrollPeriod& p : list_periods(ctx.db(), ctx.organization_id())) periods.push_back(period_json(p));
  ctx.send_json(200, {{"periods", periods}});
}

// A caller with no employee record gets an empty list rather than an error. Cancelled periods are
// left out by lines_of_periods, and periods with no line for this employee are skipped, so each
// entry carries exactly one summary line.
void own_payroll(RequestContext& ctx) {
  json periods = json::array();
  const Principal& principal = ctx.principal();
  if (principal.employee) {
    Database& db = ctx.db();
    ensure_periods(db, ctx.app.clock(), ctx.organization_id());
    for (PeriodLines& found : lines_of_periods(
             db, ctx.app.clock(), ctx.organization_id(), [](const PayrollPeriod&) { return true; },
             principal.employee->id)) {
      if (found.lines.empty()) continue;
      json period = period_json(found.period);
      period["payrolls"] = json::array({summary_line(std::move(found.lines.front()))});
      periods.push_back(std::move(period));
    }
  }
  ctx.send_json(200, {{"periods", std::move(periods)}});
}

// Managers get every line; a non-manager with no employee record gets the period with an empty
// payroll list; any other caller gets only their own line. With ?include=items the full lines are
// sent, otherwise each line is reduced by summary_line.
void show_payroll_period(RequestContext& ctx) {
  const PayrollPeriod p = existing_period(ctx);
  const Principal& principal = ctx.principal();
  std::optional<std::string> only;
  if (!is_manager(principal)) {
    if (!principal.employee) {
      json period = period_json(p);
      period["payrolls"] = json::array();
      ctx.send_json(200, {{"period", period}});
      return;
    }
    only = principal.employee->id;
  }
  const bool items = ctx.request.get_param_value("include") == "items";
  json payrolls = json::array();
  for (json& line : period_lines(ctx.db(), ctx.app.clock(), p, only)) {
    payrolls.push_back(items ? std::move(line) : summary_line(std::move(line)));
  }
  json period = period_json(p);
  period["payrolls"] = std::move(payrolls);
  ctx.send_json(200, {{"period", std::move(period)}});
}

// The employee must belong to the organization before the permission check runs, and a period
// without a line for that employee is answered as not found.
void show_employee_line(RequestContext& ctx) {
  const PayrollPeriod p = existing_period(ctx);
  const std::string& employee_id = ctx.param("employeeId");
  const Principal& principal = ctx.principal();
  if (!ctx.db().query_one("SELECT 1 FROM employees WHERE id = ? AND organization_id = ?",
                          {employee_id, ctx.organization_id()})) {
    throw ApiError::not_found(kPeriodNotFound);
  }
  // Without a manager permission, a caller may read only the line of their own employee record.
  if (!is_manager(principal) && (!principal.employee || principal.employee->id != employee_id)) {
    throw ApiError::forbidden();
  }
  auto lines = period_lines(ctx.db(), ctx.app.clock(), p, employee_id);
  if (lines.empty()) throw ApiError::not_found(kPeriodNotFound);
  ctx.send_json(200, {{"payroll", std::move(lines.front())}});
}

// Only a locked, calculated or approved period can be paid. Draft (month not ended), cancelled,
// paid and any other status get a conflict, each with its own message.
void mark_paid(RequestContext& ctx) {
  ctx.body().refuse_unknown({});
  Database& db = ctx.db();
  const PayrollPeriod before = existing_period(ctx);
  if (before.status == "paid") throw ApiError::conflict("Gaji bulan ini sudah ditandai dibayar.");
  if (before.cancelled()) throw ApiError::conflict(kCancelledText);
  if (before.status == "draft") throw ApiError::conflict("Bulan ini belum selesai; gajinya belum bisa dibayar.");
  if (before.status != "locked" && before.status != "calculated" && before.status != "approved") {
    throw ApiError::conflict("Gaji bulan ini tidak bisa ditandai dibayar sekarang.");
  }
  // Paying a period that is not locked yet locks it in the same step.
  if (before.status != "locked" && !ctx.principal().holds("payroll.lock")) throw ApiError::forbidden();

  Transaction tx(db);
  // A false result from pay_period means the period was already paid by the time this request got
  // there, for example by a concurrent request, so the request fails with the same conflict as
  // when it was paid earlier.
  if (!pay_period(db, ctx.app.clock(), before, ctx.principal().user_id)) {
    throw ApiError::conflict("Gaji bulan ini sudah ditandai dibayar.");
  }
  tx.commit();
  ctx.send_no_content();
}

// Only draft and calculated periods can be cancelled; a paid one gets the frozen text and any
// other status gets the generic refusal.
void cancel_period(RequestContext& ctx) {
  ctx.body().refuse_unknown({});
  Database& db = ctx.db();
  const PayrollPeriod before = existing_period(ctx);
  if (before.cancelled()) throw ApiError::conflict(kCancelledText);
  if (before.status != "draft" && before.status != "calculated") {
    throw ApiError::conflict(before.status == "paid" ? kFrozenText : "Periode ini tidak bisa dibatalkan lagi.");
  }
  Transaction tx(db);
  const std::string now = format_instant(ctx.app.clock().now());
  // The WHERE clause also matches the status read earlier. If another request moved a calculated
  // period to locked in the meantime, no row changes, the count is 0 and the request ends in a
  // conflict.
  if (db.run("UPDATE payroll_periods SET status = 'cancelled', updated_at = ? WHERE id = ? AND status = ?",
             {now, before.id, before.status}) != 1) {
    throw ApiError::conflict(kCancelledText);
  }
  // The lines are computed from the pre-cancel state and kept as a snapshot, so period_lines
  // afterwards answers these figures for the cancelled period instead of recomputing them.
  const std::vector<json> lines = live_lines(db, ctx.app.clock(), before);
  store_snapshot(db, before, lines);
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "payroll.cancel", "payroll_period", before.id,
               std::nullopt, {{"status", before.status}}, {{"status", "cancelled"}},
               {{"period", before.period}, {"lines", lines.size()}}});
  tx.commit();
  ctx.send_no_content();
}

// The checked employee, the day, and the live period that contains the day.
struct DayTarget {
  std::string employee_id;
  std::string local_date;
  PayrollPeriod period;
};

// The employee and day of a day-pay call, in an open period.
DayTarget day_target(RequestContext& ctx, const JsonBody& body) {
  Database& db = ctx.db();
  const std::string employee_id = checked_employee(db, ctx.organization_id(), body.value("employeeId"));
  const json& date = body.value("localDate");
  if (!date.is_string() || !parse_calendar_date(date.get<std::string>())) {
    throw ApiError::invalid("Tanggal harus tanggal yang ada, berformat YYYY-MM-DD.");
  }
  const std::string day = date.get<std::string>();
  ensure_periods(db, ctx.app.clock(), ctx.organization_id());
  auto period = live_period_on(db, ctx.organization_id(), day);
  if (!period) throw ApiError::invalid("Tanggal itu di luar periode gaji.");
  require_open(*period);
  return {employee_id, day, *period};
}

// Null when the day has no override, otherwise its amount and note; this is the before and after
// value in the audit entry.
json day_view(Database& db, const std::string& employee_id, const std::string& day) {
  auto row = db.query_one("SELECT amount, note FROM payroll_day_overrides WHERE employee_id = ? AND local_date = ?",
                          {employee_id, day});
  if (!row) return nullptr;
  return {{"amount", row->integer(0)}, {"note", row->is_null(1) ? json() : json(row->text(1))}};
}

// Amount and note are checked before the employee and the date, so a bad amount is reported first.
// The upsert on (employee_id, local_date) lets a second PUT for the same day replace the first
// instead of failing.
void set_day(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"employeeId", "localDate", "amount", "note"});
  const std::int64_t amount = checked_amount(body.value("amount"));
  const std::optional<std::string> note = checked_note(body.value("note"));
  Database& db = ctx.db();
  const DayTarget target = day_target(ctx, body);
  Transaction tx(db);
  const json before = day_view(db, target.employee_id, target.local_date);
  db.run("INSERT INTO payroll_day_overrides (organization_id, employee_id, local_date, amount, note, updated_by,"
         " updated_at) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (employee_id, local_date) DO UPDATE SET"
         " amount = excluded.amount, note = excluded.note, updated_by = excluded.updated_by,"
         " updated_at = excluded.updated_at",
         {ctx.organization_id(), target.employee_id, target.local_date, amount, nullable(note),
          ctx.principal().user_id, format_instant(ctx.app.clock().now())});
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "payroll.recalculate", "employee", target.employee_id,
               std::nullopt, before, day_view(db, target.employee_id, target.local_date),
               {{"localDate", target.local_date}, {"period", target.period.period}}});
  tx.commit();
  ctx.send_no_content();
}

// Clearing a day that has no override deletes nothing, writes no audit entry and still answers
// 204.
void clear_day(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"employeeId", "localDate"});
  Database& db = ctx.db();
  const DayTarget target = day_target(ctx, body);
  Transaction tx(db);
  const json before = day_view(db, target.employee_id, target.local_date);
  if (!before.is_null()) {
    db.run("DELETE FROM payroll_day_overrides WHERE employee_id = ? AND local_date = ?",
           {target.employee_id, target.local_date});
    write_audit(db, ctx.app.clock(),
                {ctx.organization_id(), ctx.principal().user_id, "payroll.recalculate", "employee",
                 target.employee_id, std::nullopt, before, nullptr,
                 {{"localDate", target.local_date}, {"period", target.period.period}}});
  }
  tx.commit();
  ctx.send_no_content();
}

// Same shape as day_view, keyed by period, employee and bonus kind.
json bonus_view(Database& db, const std::string& period_id, const std::string& employee_id, const std::string& kind) {
  auto row = db.query_one(
      "SELECT amount, note FROM payroll_period_bonuses WHERE period_id = ? AND employee_id = ? AND kind = ?",
      {period_id, employee_id, kind});
  if (!row) return nullptr;
  return {{"amount", row->integer(0)}, {"note", row->is_null(1) ? json() : json(row->text(1))}};
}

// PUT (set) or DELETE (remove) one kind of monthly bonus.
Handler bonus_handler(std::string kind, std::string action, bool set) {
  return [kind = std::move(kind), action = std::move(action), set](RequestContext& ctx) {
    std::int64_t amount = 0;
    std::optional<std::string> note;
    if (set) {
      const JsonBody& body = ctx.body();
      body.refuse_unknown({"amount", "note"});
      amount = checked_amount(body.value("amount"));
      note = checked_note(body.value("note"));
    }
    Database& db = ctx.db();
    const PayrollPeriod p = existing_period(ctx);
    // The path value is wrapped in JSON so that checked_employee can be reused. It always arrives
    // as a string, so only the organization check can fail.
    const std::string employee_id = checked_employee(db, ctx.organization_id(), json(ctx.param("employeeId")));
    // The state check comes after both lookups, so an unknown period or employee is reported as
    // not found before any conflict.
    require_open(p);
    Transaction tx(db);
    const json before = bonus_view(db, p.id, employee_id, kind);
    if (set) {
      db.run("INSERT INTO payroll_period_bonuses (period_id, employee_id, kind, amount, note, updated_at)"
             " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (period_id, employee_id, kind) DO UPDATE SET"
             " amount = excluded.amount, note = excluded.note, updated_at = excluded.updated_at",
             {p.id, employee_id, kind, amount, nullable(note), format_instant(ctx.app.clock().now())});
    } else {
      db.run("DELETE FROM payroll_period_bonuses WHERE period_id = ? AND employee_id = ? AND kind = ?",
             {p.id, employee_id, kind});
    }
    const json after = bonus_view(db, p.id, employee_id, kind);
    if (before != after) {
      write_audit(db, ctx.app.clock(),
                  {ctx.organization_id(), ctx.principal().user_id, action, "employee", employee_id, std::nullopt,
                   before, after, {{"period", p.period}, {"periodId", p.id}}});
    }
    tx.commit();
    ctx.send_no_content();
  };
}

}  // namespace

// Reading a single period or line also accepts payroll.view_own, and the handlers then narrow what
// is returned. The period list requires view_all or calculate. Bonus routes need only
// settings.manage and no payroll module. Both bonus kinds use the same handler code.
void add_payroll_routes(Router& router) {
  const auto readers = [] {
    return Access::member().module("payroll").any_of({"payroll.view_all", "payroll.calculate", "payroll.view_own"});
  };
  router.add("GET", "/api/payroll/periods",
             Access::member().module("payroll").any_of({"payroll.view_all", "payroll.calculate"}),
             list_payroll_periods);
  router.add("GET", "/api/payroll/me", Access::member().module("payroll").any_of({"payroll.view_own"}), own_payroll);
  router.add("GET", "/api/payroll/periods/{id}", readers(), show_payroll_period);
  router.add("GET", "/api/payroll/periods/{id}/employees/{employeeId}", readers(), show_employee_line);
  router.add("POST", "/api/payroll/periods/{id}/paid", Access::member().module("payroll").any_of({"payroll.mark_paid"}),
             mark_paid);
  router.add("POST", "/api/payroll/periods/{id}/cancel",
             Access::member().module("payroll").any_of({"payroll.calculate"}), cancel_period);
  const auto day_editors = [] {
    return Access::member().module("payroll").any_of({"payroll.calculate", "payroll.recalculate"});
  };
  router.add("PUT", "/api/payroll/days", day_editors(), set_day);
  router.add("DELETE", "/api/payroll/days", day_editors(), clear_day);
  const auto bonus_editors = [] { return Access::member().any_of({"settings.manage"}); };
  router.add("PUT", "/api/payroll/periods/{id}/bonus/{employeeId}", bonus_editors(),
             bonus_handler("attendance", "payroll.bonus_override", true));
  router.add("DELETE", "/api/payroll/periods/{id}/bonus/{employeeId}", bonus_editors(),
             bonus_handler("attendance", "payroll.bonus_override", false));
  router.add("PUT", "/api/payroll/periods/{id}/transaction-bonus/{employeeId}", bonus_editors(),
             bonus_handler("transaction", "payroll.transaction_bonus", true));
  router.add("DELETE", "/api/payroll/periods/{id}/transaction-bonus/{employeeId}", bonus_editors(),
             bonus_handler("transaction", "payroll.transaction_bonus", false));
}

}  // namespace wirasta
