/*
 * Pays a payroll period. `pay_period` first claims the status change with a conditional update. It
 * then computes the period's lines live, books each line's kasbon items into the advances' ledgers
 * and into `payroll_kasbon_items`, stores the lines as the period's snapshot, and writes an audit
 * entry. Booking comes before the snapshot, so the stored lines carry their ledger ids.
 */
#include "domain/payroll/payroll_payment.h"

#include <nlohmann/json.hpp>

#include "domain/audit/audit_writer.h"
#include "domain/kasbon/ledger.h"

namespace wirasta {

namespace {

// Indonesian month names, indexed by month number minus one.
constexpr const char* kMonths[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                   "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

std::string month_label(const PayrollPeriod& p) {
  // A month number outside 1–12 falls back to the raw `period` text.
  if (p.month < 1 || p.month > 12) return p.period;
  return std::string(kMonths[p.month - 1]) + " " + std::to_string(p.year);
}

// Books every deduction of `line` into its advance's ledger and keeps it with
// the period; each item gets its ledger entry's id.
void book_deductions(Database& db, const Clock& clock, const PayrollPeriod& period,
                     const std::optional<std::string>& actor_user_id, nlohmann::json& line) {
  // The same note is used on every ledger entry and audit entry of this payment.
  const std::string note = "Potong gaji " + month_label(period);
  for (nlohmann::json& item : line["kasbon"]) {
    const std::string advance_id = item["cashAdvanceId"].get<std::string>();
    const std::int64_t amount = item["amount"].get<std::int64_t>();
    const BalanceChange change =
        book_ledger_entry(db, {advance_id, "payroll_deduction", amount, note, period.id, actor_user_id, clock.now()});
    // Writing the id into the item lets the snapshot stored afterwards record which ledger entry
    // paid it.
    item["ledgerId"] = change.entry_id;
    // Once rows have a `ledger_id`, `kasbon_reserved_by_payroll` no longer counts them as
    // reserved.
    db.run("INSERT INTO payroll_kasbon_items (period_id, employee_id, cash_advance_id, amount, ledger_id)"
           " VALUES (?, ?, ?, ?, ?)",
           {period.id, line["employeeId"].get<std::string>(), advance_id, amount, change.entry_id});
    write_audit(db, clock,
                {period.organization_id, actor_user_id, "cash_advance.payment", "cash_advance", advance_id, note,
                 {{"status", change.status_before}, {"remainingAmount", change.remaining_before}},
                 {{"status", change.status_after}, {"remainingAmount", change.remaining_after}},
                 {{"amount", amount}, {"payrollPeriodId", period.id}, {"ledgerId", change.entry_id}}});
  }
}

}  // namespace

bool pay_period(Database& db, const Clock& clock, const PayrollPeriod& period,
                const std::optional<std::string>& actor_user_id) {
  const std::string now = format_instant(clock.now());
  // Succeeds only if the status is still the one `period` was read with. A payment that lost a
  // race updates no row, and the function returns false before booking anything.
  if (db.run("UPDATE payroll_periods SET status = 'paid', paid_at = ?, updated_at = ? WHERE id = ? AND status = ?",
             {now, now, period.id, period.status}) != 1) {
    return false;
  }
  // The lines are computed after the status update, within the same transaction.
  std::vector<nlohmann::json> lines = live_lines(db, clock, period);
  for (nlohmann::json& line : lines) book_deductions(db, clock, period, actor_user_id, line);
  std::int64_t total_net = 0;
  // The total net goes into the audit detail.
  for (const nlohmann::json& line : lines) total_net += line["net"].get<std::int64_t>();
  // The snapshot is stored after booking, so every kasbon item in it has its `ledgerId`.
  store_snapshot(db, period, lines);
  write_audit(db, clock,
              {period.organization_id, actor_user_id, "payroll.paid", "payroll_period", period.id, std::nullopt,
               {{"status", period.status}}, {{"status", "paid"}, {"paidAt", now}},
               {{"period", period.period}, {"lines", lines.size()}, {"totalNet", total_net}}});
  return true;
}

}  // namespace wirasta
