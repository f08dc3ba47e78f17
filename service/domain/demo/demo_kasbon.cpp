/*
 * Seeds the demo business's finance desk, its cash advances and its attendance bonus rule, in that
 * order. Each of the three is guarded by its own existence check, so a rerun adds only what is
 * missing. seed_finance_desk gives the finance user a role, a membership and an employee record.
 * seed_advances finds the earliest admin member and passes a fixed list through add_demo_advance,
 * which inserts each advance as requested and then walks it forward through its decision, pay-out
 * and ledger entries. Every date is counted back from the organization's today, so the data moves
 * with the clock.
 */
#include "domain/demo/demo_kasbon.h"

#include <optional>
#include <vector>

#include "domain/attendance/attendance_records.h"
#include "domain/auth/secrets.h"
#include "domain/demo/demo_employees.h"
#include "domain/employees/employees.h"
#include "domain/employees/pay_schemes.h"
#include "domain/kasbon/ledger.h"
#include "domain/organizations/organizations.h"
#include "domain/payroll/bonus_rules.h"

namespace wirasta {

namespace {

// Stops at once if the user already belongs to the organization, so a rerun never creates the
// Keuangan role a second time. The role gets attendance, cash-advance and payroll rights,
// including disburse and record_payment.
void seed_finance_desk(Database& db, const Clock& clock, const std::string& org, const std::string& user_id) {
  if (db.query_one("SELECT 1 FROM members WHERE organization_id = ? AND user_id = ?", {org, user_id})) return;
  const std::string role = create_role(
      db, clock, org,
      {"",
       "Keuangan",
       {"home", "attendance", "cash_advance", "payroll", "settings"},
       {"attendance.clock_in", "attendance.clock_out", "attendance.view_own", "cash_advance.view_own",
        "cash_advance.view_all", "cash_advance.request", "cash_advance.approve", "cash_advance.reject",
        "cash_advance.cancel", "cash_advance.disburse", "cash_advance.record_payment", "payroll.view_own",
        "payroll.view_all", "payroll.mark_paid"}},
      false);
  add_member(db, clock, org, user_id, role);
  db.run("UPDATE user SET active_organization_id = ? WHERE id = ?", {org, user_id});
  // The Jakarta branch is found by its exact name as the base seed creates it.
  const std::string jakarta =
      db.query_one("SELECT id FROM branches WHERE organization_id = ? AND name = 'Bengkel Maju Jaya Jakarta'", {org})
          ->text(0);
  const std::string id = add_employee(db, clock, {org, user_id, jakarta, "Fitri Handayani", "active", role});
  const std::string now = format_instant(clock.now());
  const std::string today = organization_today(db, clock, org);
  // With today as day D, hired_on is D−400, the same day the pay scheme below starts, so the
  // scheme covers her whole employment.
  db.run("UPDATE employees SET employee_code = 'BMJ-016', phone = '0812-1000-2016', hired_on = ?,"
         " email = 'keuangan@wirasta.test' WHERE id = ?",
         {add_days(today, -400), id});
  replace_scheme(db, now, org, id, {"fixed", 130000, 0, {}}, add_days(today, -400));
}

}  // namespace

void add_demo_advance(Database& db, const std::string& org, const std::string& owner_id, const std::string& zone,
                      const std::string& today, const DemoAdvance& a) {
  // A moment of the working day `days_ago` days back, `hour` o'clock local.
  const auto at = [&](int days_ago, int hour) {
    return local_day_start(add_days(today, -days_ago), zone) + std::chrono::hours(hour);
  };
  // An unknown name adds nothing; the list can name employees that another seeder may not have
  // created.
  const auto employee = demo_employee_id(db, org, a.employee);
  if (!employee) return;
  const auto user = db.query_one("SELECT user_id FROM employees WHERE id = ?", {*employee})->optional_text(0);
  const std::string id = new_id();
  const std::string requested_at = format_instant(at(a.days_ago, 9));
  // requested_by is the employee's own user when they have one, otherwise the owner, as for
  // employees without accounts. branch_id is copied from the employee's current branch by
  // subquery. created_at and updated_at both start at 09:00 on the request day.
  db.run(
      "INSERT INTO cash_advances (id, organization_id, employee_id, branch_id, status, requested_amount, reason,"
      " local_date, requested_by_user_id, created_at, updated_at)"
      " VALUES (?, ?, ?, (SELECT branch_id FROM employees WHERE id = ?), 'requested', ?, ?, ?, ?, ?, ?)",
      {id, org, *employee, *employee, a.amount, a.reason, add_days(today, -a.days_ago),
       user ? nullable(user) : SqlValue(owner_id), requested_at, requested_at});
  // An advance left as requested ends here, with no decision fields set.
  if (a.end_status == "requested") return;
  // Every decision falls at 13:00 on the request day, four hours after the request.
  const std::string decided_at = format_instant(at(a.days_ago, 13));
  // The rejected and cancelled entries in the list both carry a closing_reason, which these
  // branches read. Each returns, so such an advance never reaches approval.
  if (a.end_status == "rejected") {
    db.run("UPDATE cash_advances SET status = 'rejected', rejected_by_user_id = ?, rejected_at = ?,"
           " rejection_reason = ?, updated_at = ? WHERE id = ?",
           {owner_id, decided_at, *a.closing_reason, decided_at, id});
    return;
  }
  if (a.end_status == "cancelled") {
    db.run("UPDATE cash_advances SET status = 'cancelled', cancelled_by_user_id = ?, cancelled_at = ?,"
           " cancellation_reason = ?, updated_at = ? WHERE id = ?",
           {owner_id, decided_at, *a.closing_reason, decided_at, id});
    return;
  }
  // Every remaining status passes through approved before anything else happens.
  db.run("UPDATE cash_advances SET status = 'approved', approved_by_user_id = ?, approved_at = ?, updated_at = ?"
         " WHERE id = ?",
         {owner_id, decided_at, decided_at, id});
  // Any status other than those handled above goes on to pay-out. "paid" and "paid_out" take the
  // same path and differ only in the ledger entries the list gives them.
  if (a.end_status == "approved") return;
  // The pay-out is at 10:00 on the day after the request: an advance requested 80 days ago is paid
  // out 79 days ago.
  const Instant paid_out = at(a.days_ago - 1, 10);
  book_ledger_entry(db, {id, "advance_disbursement", a.amount, std::nullopt, std::nullopt, owner_id, paid_out});
  db.run("UPDATE cash_advances SET disbursed_by_user_id = ?, disbursed_at = ? WHERE id = ?",
         {owner_id, format_instant(paid_out), id});
  // Each entry is booked at 15:00 on its own day, and an empty note is stored as null. For
  // example, Budi's Rp1.000.000 advance gets 400.000 at 50 days and 600.000 at 20 days, which
  // together match the amount. Agus's first entry is a negative adjustment instead of a
  // manual_payment.
  for (const Repaid& r : a.ledger) {
    book_ledger_entry(db, {id, r.type, r.amount, r.note.empty() ? std::nullopt : std::optional(r.note),
                           std::nullopt, owner_id, at(r.days_ago, 15)});
  }
}

namespace {

// Runs only while the organization has no advance at all. The owner is the earliest admin member
// by created_at; with no admin, nothing is added.
void seed_advances(Database& db, const Clock& clock, const std::string& org) {
  if (db.query_one("SELECT 1 FROM cash_advances WHERE organization_id = ? LIMIT 1", {org})) return;
  const auto owner = db.query_one(
      "SELECT m.user_id FROM members m JOIN roles r ON r.id = m.role_id WHERE m.organization_id = ? AND r.slug = 'admin'"
      " ORDER BY m.created_at LIMIT 1",
      {org});
  if (!owner) return;
  const std::string owner_id = owner->text(0);
  // All local times are taken in the organization's timezone, and today is the organization's
  // date.
  const std::string zone = db.query_one("SELECT timezone FROM organizations WHERE id = ?", {org})->text(0);
  const std::string today = organization_today(db, clock, org);
  // Fitri's rows need the employee record that seed_finance_desk makes; seed_demo_kasbon runs that
  // step first.
  const std::vector<DemoAdvance> advances = {
      {"Budi Santoso", 80, 1000000, "Biaya sekolah anak", "paid", std::nullopt,
       {{50, 400000, "Cicilan pertama"}, {20, 600000, "Pelunasan"}}},
      {"Budi Santoso", 30, 500000, "Servis motor untuk ke bengkel", "paid_out", std::nullopt,
       {{10, 150000, "Bayar tunai"}}},
      {"Agus Setiawan", 60, 750000, "Bayar kontrakan", "paid_out", std::nullopt,
       {{40, -50000, "Koreksi: sebagian dikembalikan hari itu juga", "adjustment"}, {12, 200000, ""}}},
      {"Agus Setiawan", 5, 300000, "Beli obat anak", "approved", std::nullopt, {}},
      {"Siti Aminah", 45, 400000, "Keperluan keluarga", "rejected",
       "Kasbon sebelumnya belum lunas, ajukan lagi bulan depan.", {}},
      {"Siti Aminah", 2, 250000, "Ongkos pulang kampung", "requested", std::nullopt, {}},
      {"Wahyu Hidayat", 70, 600000, "Perbaikan atap rumah", "paid", std::nullopt,
       {{50, 200000, "Cicilan pertama"}, {25, 400000, "Pelunasan"}}},
      {"Wahyu Hidayat", 15, 200000, "Bayar listrik", "cancelled", "Tidak jadi, sudah ada dana dari keluarga.", {}},
      {"Fitri Handayani", 40, 500000, "Cicilan motor", "paid_out", std::nullopt, {{20, 100000, "Bayar tunai"}}},
      {"Fitri Handayani", 1, 350000, "Biaya berobat ibu", "requested", std::nullopt, {}},
  };
  for (const DemoAdvance& a : advances) add_demo_advance(db, org, owner_id, zone, today, a);
}

// Added only while the organization has no bonus rule.
void seed_bonus_rule(Database& db, const Clock& clock, const std::string& org) {
  if (db.query_one("SELECT 1 FROM payroll_bonus_rules WHERE organization_id = ?", {org})) return;
  const std::string now = format_instant(clock.now());
  store_bonus_rule(db, org, {true, 200000, 20, 3, {"present", "late"}, {"absent"}}, now);
  // Wahyu gets his own amount of 0 and Dewi gets 300000. Each is skipped if that employee does not
  // exist.
  if (const auto wahyu = demo_employee_id(db, org, "Wahyu Hidayat")) store_employee_bonus_amount(db, org, *wahyu, 0, now);
  if (const auto dewi = demo_employee_id(db, org, "Dewi Lestari")) store_employee_bonus_amount(db, org, *dewi, 300000, now);
}

}  // namespace

// The desk goes first because Fitri's advances look her up by name.
void seed_demo_kasbon(Database& db, const Clock& clock, const std::string& organization_id,
                      const std::string& finance_user_id) {
  seed_finance_desk(db, clock, organization_id, finance_user_id);
  seed_advances(db, clock, organization_id);
  seed_bonus_rule(db, clock, organization_id);
}

}  // namespace wirasta
