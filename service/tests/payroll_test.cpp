/*
 * Tests payroll periods end to end on the demo data with the clock stopped at 03:00 UTC on
 * 2027-03-10. PayrollServer inserts employees, pay schemes, attendance days, jobs and disbursed
 * cash advances straight into the database for the demo's Jakarta branch. It also reads periods
 * and single payroll lines over HTTP. MonthFixture builds a February with fixed, percentage and
 * hybrid schemes, and the tests check each line figure, kasbon planning across unpaid months,
 * period statuses, paying, cancelling, and the rights and input checks of every payroll endpoint.
 */
#include <gtest/gtest.h>

#include <future>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Every change to a paid period is answered with this message and status 409.
constexpr const char* kFrozen = "Gaji bulan ini sudah dibayar. Tidak bisa diubah.";

// The demo with its clock at Wednesday 2027-03-10 10:00 WIB: February 2027 has
// ended and holds no demo attendance, so fixtures there stand alone.
struct PayrollServer : TestServer {
  // 03:00 UTC is 10:00 in Asia/Jakarta (UTC+7); stopping the clock makes the current month, the
  // ended months and paidAt fixed for every test.
  PayrollServer() { app().clock().stop_at(*parse_instant("2027-03-10T03:00:00.000Z")); }

  // Each lookup queries again by name instead of caching, so it reflects whatever the test has
  // written.
  std::string org() { return scalar("SELECT id FROM organizations WHERE name = 'Bengkel Maju Jaya'"); }
  std::string branch() {
    return scalar("SELECT id FROM branches WHERE name = 'Bengkel Maju Jaya Jakarta'");
  }
  std::string employee_id(const std::string& name) { return scalar("SELECT id FROM employees WHERE name = ?", {name}); }

  // RETURNING id lets scalar run an insert and hand back the random hex id it generated.
  std::string add_employee(const std::string& name) {
    return scalar(
        "INSERT INTO employees (id, organization_id, branch_id, name, status, created_at, updated_at, hired_on)"
        " VALUES (lower(hex(randomblob(8))), ?, ?, ?, 'active', '2027-01-01T00:00:00.000Z',"
        " '2027-01-01T00:00:00.000Z', '2027-01-01') RETURNING id",
        {org(), branch(), name});
  }
  void add_scheme(const std::string& employee, const std::string& type, std::int64_t wage, int company_share,
                  const std::string& from, const std::optional<std::string>& until = std::nullopt) {
    // An open-ended scheme passes no end date, which nullable turns into NULL; the returned id is
    // ignored.
    scalar("INSERT INTO pay_schemes (id, organization_id, employee_id, type, base_salary, company_share_percent,"
           " effective_from, effective_until, created_at, updated_at)"
           " VALUES (lower(hex(randomblob(8))), ?, ?, ?, ?, ?, ?, ?, '', '') RETURNING id",
           {org(), employee, type, wage, static_cast<std::int64_t>(company_share), from, nullable(until)});
  }
  // meal_eligible is derived from the amount: any positive meal makes the day eligible, so add_day
  // with the default of 0 records a day that earns no meal.
  void add_day(const std::string& employee, const std::string& date, const std::string& status, std::int64_t meal = 0) {
    scalar("INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status,"
           " meal_eligible, meal_allowance_amount, created_at, updated_at)"
           " VALUES (lower(hex(randomblob(8))), ?, ?, ?, ?, ?, ?, ?, '', '') RETURNING id",
           {org(), employee, branch(), date, status, static_cast<std::int64_t>(meal > 0), meal});
  }
  void add_job(const std::string& employee, const std::string& date, const std::string& status, std::int64_t allocated,
               std::int64_t share) {
    // The job's company share is allocated minus share; with 100000 and 60000 it is 40000, the
    // figure the line reports as jobCompanyShare.
    const std::string job = scalar(
        "INSERT INTO jobs (id, organization_id, branch_id, description, gross_labor_amount, employee_share_amount,"
        " company_share_amount, status, local_date, created_at, updated_at)"
        " VALUES (lower(hex(randomblob(8))), ?, ?, 'Servis uji', ?, ?, ?, ?, ?, '', '') RETURNING id",
        {org(), branch(), allocated, share, allocated - share, status, date});
    // A single assignment at position 0 gives the employee 100 percent of the allocation and the
    // whole employee share.
    scalar("INSERT INTO job_assignments (id, job_id, position, employee_id, allocation_percent, allocated_amount,"
           " compensation_type, company_share_percent, employee_share_amount)"
           " VALUES (lower(hex(randomblob(8))), ?, 0, ?, 100, ?, 'fixed', 40, ?) RETURNING id",
           {job, employee, allocated, share});
  }
  // A cash advance already paid out, with its pay-out in the ledger.
  std::string add_advance(const std::string& employee, std::int64_t amount, const std::string& disbursed_at) {
    // remaining_amount starts equal to the requested amount, and local_date is the first ten
    // characters of the pay-out instant, e.g. 2027-01-20.
    const std::string id = scalar(
        "INSERT INTO cash_advances (id, organization_id, employee_id, status, requested_amount, remaining_amount,"
        " reason, local_date, disbursed_at, created_at, updated_at)"
        " VALUES (lower(hex(randomblob(8))), ?, ?, 'disbursed', ?, ?, 'Uji', substr(?, 1, 10), ?, '', '') RETURNING id",
        {org(), employee, amount, amount, disbursed_at, disbursed_at});
    // The matching disbursement row in the ledger, timestamped with the pay-out instant.
    scalar("INSERT INTO cash_advance_ledger (id, advance_id, type, amount, created_at)"
           " VALUES (lower(hex(randomblob(8))), ?, 'advance_disbursement', ?, ?) RETURNING id",
           {id, amount, disbursed_at});
    return id;
  }
  json periods(const std::string& token) { return json_of(get("/api/payroll/periods", token))["periods"]; }
  // Cancelled periods are skipped because cancelling opens a new live period for the same month;
  // if none is found the test is marked failed and an empty id is returned.
  std::string period_id(const std::string& token, const std::string& key) {
    for (const json& p : periods(token)) {
      if (p["period"] == key && p["status"] != "cancelled") return p["id"];
    }
    ADD_FAILURE() << "no live period " << key;
    return "";
  }
  // A non-200 answer is reported as a failure, but its body is still parsed so the test can go on.
  json line(const std::string& token, const std::string& period, const std::string& employee) {
    auto res = get("/api/payroll/periods/" + period + "/employees/" + employee, token);
    EXPECT_EQ(res->status, 200) << res->body;
    return json_of(res)["payroll"];
  }
};

// Returns a pointer into line, so line must outlive it; nullptr means no day has that date, and
// callers dereference it only for dates inside the month.
const json* day_of(const json& line, const std::string& date) {
  for (const json& d : line["days"]) {
    if (d["localDate"] == date) return &d;
  }
  return nullptr;
}

// Three schemes over one month: every figure of each line.
struct MonthFixture {
  std::string fixed, percentage, hybrid;
  // The fixed employee's February covers every attendance status, and the two other schemes each
  // get a small month of their own.
  explicit MonthFixture(PayrollServer& s) {
    fixed = s.add_employee("Uji Tetap");
    percentage = s.add_employee("Uji Persen");
    hybrid = s.add_employee("Uji Campur");
    // A raise from the 15th.
    s.add_scheme(fixed, "fixed", 100000, 0, "2027-01-01", "2027-02-14");
    s.add_scheme(fixed, "fixed", 120000, 0, "2027-02-15");
    // The percentage scheme has no base salary, so it earns only from meals and job shares; hybrid
    // pays a base of 80000 a day.
    s.add_scheme(percentage, "percentage", 0, 50, "2027-01-01");
    s.add_scheme(hybrid, "hybrid", 80000, 60, "2027-01-01");
    // Across fixed's days, present, late and incomplete pay a full day, half_day pays half, and
    // absent, leave and sick pay nothing, as the 540000 in the first test works out.
    s.add_day(fixed, "2027-02-01", "present", 15000);
    s.add_day(fixed, "2027-02-02", "late", 15000);
    s.add_day(fixed, "2027-02-03", "half_day");
    s.add_day(fixed, "2027-02-04", "absent");
    s.add_day(fixed, "2027-02-05", "leave");
    s.add_day(fixed, "2027-02-16", "present", 15000);
    s.add_day(fixed, "2027-02-17", "incomplete");
    s.add_day(fixed, "2027-02-18", "sick");
    s.add_day(percentage, "2027-02-01", "present", 15000);
    s.add_day(hybrid, "2027-02-01", "present", 15000);
    s.add_day(hybrid, "2027-02-02", "half_day");
    // A completed job shared 60/40 counts; a rejected one does not.
    s.add_job(fixed, "2027-02-10", "completed", 100000, 60000);
    s.add_job(fixed, "2027-02-11", "rejected", 50000, 30000);
  }
};

TEST(Payroll, OneMonthLinesFigureByFigure) {
  PayrollServer server;
  MonthFixture f(server);
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string feb = server.period_id(owner, "2027-02");
  // A custom day without any record (02-06) and one replacing a present day.
  ASSERT_EQ(server.send("PUT", "/api/payroll/days",
                        {{"employeeId", f.fixed}, {"localDate", "2027-02-06"}, {"amount", 50000}, {"note", " Lembur "}},
                        owner)->status,
            204);
  // The bonus override replaces the rule's bonus for this period only and keeps its note.
  ASSERT_EQ(server.send("PUT", "/api/payroll/periods/" + feb + "/bonus/" + f.fixed,
                        {{"amount", 75000}, {"note", "Rajin"}}, owner)->status,
            204);
  // A null note stays null, as transactionBonusNote shows below.
  ASSERT_EQ(server.send("PUT", "/api/payroll/periods/" + feb + "/transaction-bonus/" + f.fixed,
                        {{"amount", 30000}, {"note", nullptr}}, owner)->status,
            204);

  const json fixed = server.line(owner, feb, f.fixed);
  // 100.000 + 100.000 + 50.000 (half) + 50.000 (custom) + 120.000 (after the raise) + 120.000 (incomplete)
  EXPECT_EQ(fixed["fixedSalary"], 540000);
  EXPECT_EQ(fixed["compensationType"], "fixed");
  EXPECT_EQ(fixed["baseSalary"], 120000);
  EXPECT_EQ(fixed["paidAttendanceDays"], 5);
  EXPECT_EQ(fixed["halfAttendanceDays"], 1);
  EXPECT_EQ(fixed["customDays"], 1);
  // Three days carry a 15000 meal, 02-01, 02-02 and 02-16, so 3 × 15000 = 45000.
  EXPECT_EQ(fixed["mealAllowance"], 45000);
  EXPECT_EQ(fixed["mealEligibleDays"], 3);
  EXPECT_EQ(fixed["mealAllowanceRate"], 15000);
  EXPECT_EQ(fixed["bonus"], 75000);
  EXPECT_EQ(fixed["bonusSource"], "override");
  EXPECT_EQ(fixed["bonusNote"], "Rajin");
  EXPECT_EQ(fixed["transactionBonus"], 30000);
  EXPECT_TRUE(fixed["transactionBonusNote"].is_null());
  // Only the completed job counts: 100000 split 60000 to the employee and 40000 to the company,
  // while the rejected job of 02-11 is left out.
  EXPECT_EQ(fixed["jobCount"], 1);
  EXPECT_EQ(fixed["jobEmployeeShare"], 60000);
  EXPECT_EQ(fixed["jobCompanyShare"], 40000);
  ASSERT_EQ(fixed["jobs"].size(), 1u);
  EXPECT_EQ(fixed["jobs"][0]["employeeShareAmount"], 60000);
  EXPECT_EQ(fixed["jobs"][0]["localDate"], "2027-02-10");
  // Only the employee's job share enters gross: 540000 + 60000 + 45000 + 75000 + 30000 = 750000.
  EXPECT_EQ(fixed["gross"], 540000 + 60000 + 45000 + 75000 + 30000);
  EXPECT_EQ(fixed["otherDeduction"], 0);
  EXPECT_EQ(fixed["attendanceDeduction"], 0);
  // Net is gross less kasbon alone, since the other two deductions are zero here.
  EXPECT_EQ(fixed["net"], fixed["gross"].get<std::int64_t>() - fixed["kasbonDeduction"].get<std::int64_t>());
  // days lists every date of February 2027, 28 of them, while attendance holds only the eight
  // records added for this employee.
  EXPECT_EQ(fixed["days"].size(), 28u);
  EXPECT_EQ(fixed["attendance"].size(), 8u);
  // The custom day has no attendance record, so its status is null and its automatic amount 0, and
  // its note comes back trimmed.
  const json custom = *day_of(fixed, "2027-02-06");
  EXPECT_EQ(custom, (json{{"localDate", "2027-02-06"}, {"attendanceStatus", nullptr}, {"amount", 50000},
                          {"autoAmount", 0}, {"custom", true}, {"note", "Lembur"}}));
  // The half day of 02-03 pays half of the 100000 rate in force before the raise.
  EXPECT_EQ((*day_of(fixed, "2027-02-03"))["amount"], 50000);
  EXPECT_EQ((*day_of(fixed, "2027-02-18"))["attendanceStatus"], "sick");
  EXPECT_EQ((*day_of(fixed, "2027-02-18"))["amount"], 0);

  // One present day on a percentage scheme with no jobs leaves gross as just the 15000 meal.
  const json percentage = server.line(owner, feb, f.percentage);
  EXPECT_EQ(percentage["compensationType"], "percentage");
  EXPECT_EQ(percentage["fixedSalary"], 0);
  EXPECT_EQ(percentage["paidAttendanceDays"], 1);
  EXPECT_EQ(percentage["gross"], 15000);

  // One full day at 80000 plus a half day at 40000 gives 120000, and gross adds the single 15000
  // meal.
  const json hybrid = server.line(owner, feb, f.hybrid);
  EXPECT_EQ(hybrid["fixedSalary"], 80000 + 40000);
  EXPECT_EQ(hybrid["halfAttendanceDays"], 1);
  EXPECT_EQ(hybrid["gross"], 120000 + 15000);

  // The period with items carries the same full lines; without, summaries only.
  const json items = json_of(server.get("/api/payroll/periods/" + feb + "?include=items", owner))["period"];
  bool seen = false;
  for (const json& line : items["payrolls"]) {
    if (line["employeeId"] == f.fixed) {
      EXPECT_EQ(line, fixed);
      seen = true;
    }
  }
  EXPECT_TRUE(seen);
  // Without include the lines have no days; February has ended, so its status is calculated and it
  // spans 02-01 to 02-28.
  const json summary = json_of(server.get("/api/payroll/periods/" + feb, owner))["period"];
  EXPECT_FALSE(summary["payrolls"][0].contains("days"));
  EXPECT_EQ(summary["status"], "calculated");
  EXPECT_EQ(summary["from"], "2027-02-01");
  EXPECT_EQ(summary["to"], "2027-02-28");

  // Returning the day to automatic takes the custom amount away again.
  ASSERT_EQ(server.send("DELETE", "/api/payroll/days", {{"employeeId", f.fixed}, {"localDate", "2027-02-06"}}, owner)
                ->status,
            204);
  // 540000 minus the 50000 custom day; 02-06 has no record, so its automatic amount of 0 takes
  // over.
  EXPECT_EQ(server.line(owner, feb, f.fixed)["fixedSalary"], 490000);
}

TEST(Payroll, KasbonIsPlannedOnceAcrossUnpaidMonthsAndBookedWhenPaid) {
  PayrollServer server;
  MonthFixture f(server);
  server.add_day(f.fixed, "2027-03-02", "present", 15000);
  const std::string advance = server.add_advance(f.fixed, 700000, "2027-01-20T03:00:00.000Z");
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string feb = server.period_id(owner, "2027-02");
  const std::string mar = server.period_id(owner, "2027-03");

  // February (above the pay: all of it), then March gets what is left, not the whole advance again.
  const json february = server.line(owner, feb, f.fixed);
  // Without bonuses or a custom day, gross is 490000 from days + 60000 job share + 45000 meal =
  // 595000; the 700000 advance exceeds it, so net is 0.
  EXPECT_EQ(february["gross"], 595000);
  EXPECT_EQ(february["kasbonDeduction"], 595000);
  EXPECT_EQ(february["net"], 0);
  // ledgerId stays null while the deduction is only planned.
  EXPECT_EQ(february["kasbon"], (json::array({{{"cashAdvanceId", advance}, {"amount", 595000}, {"ledgerId", nullptr}}})));
  // March has 120000 for 03-02 at the raised rate plus a 15000 meal = 135000, but only the 105000
  // that February's plan leaves is deducted, so net is 30000.
  const json march = server.line(owner, mar, f.fixed);
  EXPECT_EQ(march["gross"], 135000);
  EXPECT_EQ(march["kasbonDeduction"], 105000);
  EXPECT_EQ(march["net"], 30000);

  // Paying February books its deduction once, with the entry's id on the item.
  ASSERT_EQ(server.post("/api/payroll/periods/" + feb + "/paid", json::object(), owner)->status, 204);
  // After paying, the planned item carries the id of its booked ledger row.
  const json paid = server.line(owner, feb, f.fixed);
  const std::string ledger = paid["kasbon"][0]["ledgerId"].get<std::string>();
  // Exactly one payroll_deduction row exists for this advance and period, with the whole amount
  // and the month named in its note.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) || ' ' || SUM(amount) || ' ' || note FROM cash_advance_ledger"
                          " WHERE advance_id = ? AND type = 'payroll_deduction' AND payroll_period_id = ? AND id = ?",
                          {advance, feb, ledger}),
            "1 595000 Potong gaji Februari 2027");
  // 700000 - 595000 leaves 105000, so the advance is now partially_paid.
  EXPECT_EQ(server.scalar("SELECT status || ' ' || remaining_amount FROM cash_advances WHERE id = ?", {advance}),
            "partially_paid 105000");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'cash_advance.payment' AND entity_id = ?",
                          {advance}),
            "1");
  // Booking February's deduction leaves March's plan unchanged, so nothing is deducted twice.
  EXPECT_EQ(server.line(owner, mar, f.fixed)["kasbonDeduction"], 105000);
}

TEST(Payroll, AnEarlierMonthPlansOnlyFromAdvancesPaidOutByItsEnd) {
  PayrollServer server;
  MonthFixture f(server);
  server.add_day(f.fixed, "2027-03-02", "present", 15000);
  // Paid out in March: February (ended, unpaid) cannot deduct it, so it leaves March the whole of it.
  const std::string advance = server.add_advance(f.fixed, 700000, "2027-03-05T03:00:00.000Z");
  const std::string owner = server.sign_in("owner@wirasta.test");
  const json february = server.line(owner, server.period_id(owner, "2027-02"), f.fixed);
  // February ended before the 03-05 pay-out, so it plans no deduction at all.
  EXPECT_EQ(february["kasbonDeduction"], 0);
  EXPECT_EQ(february["kasbon"], json::array());
  const json march = server.line(owner, server.period_id(owner, "2027-03"), f.fixed);
  // March deducts its whole gross of 135000 from the 700000 advance.
  EXPECT_EQ(march["kasbonDeduction"], 135000);
  EXPECT_EQ(march["kasbon"], (json::array({{{"cashAdvanceId", advance}, {"amount", 135000}, {"ledgerId", nullptr}}})));
}

// Own pay computes every unpaid month in one pass; each of its lines must be
// the one the period answers, kasbon plan included.
TEST(Payroll, OwnPayLinesAreThePeriodsLines) {
  PayrollServer server;
  const std::string budi_id = server.employee_id("Budi Santoso");
  // Pay in the months after the demo's, which hold no demo record.
  for (const char* day : {"2027-02-01", "2027-03-01"}) {
    // Each added day must not collide with a demo attendance record on the same date.
    ASSERT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records WHERE employee_id = ? AND local_date = ?",
                            {budi_id, day}),
              "0");
    server.add_day(budi_id, day, "present", 15000);
  }
  // Larger than a month's pay and older than every month, so each unpaid month deducts what the ones before left.
  server.add_advance(budi_id, 5500000, "2026-10-01T03:00:00.000Z");
  // This second advance was paid out inside February 2027, so only February and later months may
  // plan from it.
  server.add_advance(budi_id, 300000, "2027-02-10T03:00:00.000Z");
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string budi = server.sign_in("karyawan@wirasta.test");

  // Own pay answers one summary line per period, which must equal the full line without days,
  // jobs, attendance and kasbon.
  const json own = json_of(server.get("/api/payroll/me", budi))["periods"];
  std::int64_t planned = 0;
  int deducting = 0;
  for (const json& p : own) {
    const json full = server.line(owner, p["id"], budi_id);
    json summary = full;
    for (const char* key : {"days", "jobs", "attendance", "kasbon"}) summary.erase(key);
    EXPECT_EQ(p["payrolls"][0], summary) << p["period"];
    // Paid months have booked their deductions already, so only the plans of unpaid months are
    // summed.
    if (p["status"] == "paid") continue;
    planned += full["kasbonDeduction"].get<std::int64_t>();
    if (full["kasbonDeduction"] > 0) ++deducting;
  }
  EXPECT_GE(deducting, 3);  // the demo's unpaid months, then this year's
  // The planned total may not exceed what is still owed, which catches two unpaid months planning
  // the same money.
  const std::string owed = server.scalar(
      "SELECT SUM(remaining_amount) FROM cash_advances WHERE employee_id = ? AND status IN ('disbursed', 'partially_paid')",
      {budi_id});
  EXPECT_LE(planned, std::stoll(owed));
}

// Periods are listed newest first: the current month is a draft, and an ended month is calculated.
TEST(Payroll, PeriodsPerMonthCurrentDraftEndedCalculated) {
  PayrollServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const json periods = server.periods(owner);
  ASSERT_GE(periods.size(), 2u);
  EXPECT_EQ(periods[0]["period"], "2027-03");
  EXPECT_EQ(periods[0]["status"], "draft");
  EXPECT_EQ(periods[1]["period"], "2027-02");
  EXPECT_EQ(periods[1]["status"], "calculated");
  // Reading again opens nothing new; the month's end moves draft to calculated.
  EXPECT_EQ(server.periods(owner).size(), periods.size());
  // 00:00 UTC on April 1 is 07:00 in Jakarta, so March has ended: April opens as a draft and March
  // becomes calculated.
  server.app().clock().stop_at(*parse_instant("2027-04-01T00:00:00.000Z"));
  const json later = server.periods(owner);
  EXPECT_EQ(later.size(), periods.size() + 1);
  EXPECT_EQ(later[0]["period"], "2027-04");
  EXPECT_EQ(later[1]["status"], "calculated");
}

TEST(Payroll, MarkPaidFreezesTheSnapshot) {
  PayrollServer server;
  MonthFixture f(server);
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string feb = server.period_id(owner, "2027-02");
  const json before = server.line(owner, feb, f.fixed);

  // Two owners at once: one pays, the other is told it is paid already.
  std::vector<std::future<int>> calls;
  // std::launch::async runs both posts on their own threads, so the two payments really race.
  for (int i = 0; i < 2; ++i) {
    calls.push_back(std::async(std::launch::async, [&] {
      return server.post("/api/payroll/periods/" + feb + "/paid", json::object(), owner)->status;
    }));
  }
  std::multiset<int> statuses;
  for (auto& c : calls) statuses.insert(c.get());
  // Exactly one call pays (204) and the other is told the period is paid (409), whatever the
  // order.
  EXPECT_EQ(statuses, (std::multiset<int>{204, 409}));

  const json period = json_of(server.get("/api/payroll/periods/" + feb, owner))["period"];
  EXPECT_EQ(period["status"], "paid");
  // paidAt is the stopped clock's instant, and a single payroll.paid audit row exists.
  EXPECT_EQ(period["paidAt"], "2027-03-10T03:00:00.000Z");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'payroll.paid' AND entity_id = ?", {feb}), "1");

  // Later corrections, scheme changes and new records move nothing in a paid month.
  server.scalar("UPDATE attendance_records SET status = 'absent' WHERE employee_id = ? RETURNING id", {f.fixed});
  // With every attendance marked absent, a raised base and a new day, the paid line must still
  // equal the one read before paying.
  server.scalar("UPDATE pay_schemes SET base_salary = 999999 WHERE employee_id = ? RETURNING id", {f.fixed});
  server.add_day(f.fixed, "2027-02-20", "present", 15000);
  EXPECT_EQ(server.line(owner, feb, f.fixed), before);

  // Its days and bonuses are closed.
  for (const auto& [method, path, body] : std::vector<std::tuple<std::string, std::string, json>>{
           {"PUT", "/api/payroll/days", {{"employeeId", f.fixed}, {"localDate", "2027-02-07"}, {"amount", 1}, {"note", nullptr}}},
           {"DELETE", "/api/payroll/days", {{"employeeId", f.fixed}, {"localDate", "2027-02-07"}}},
           {"PUT", "/api/payroll/periods/" + feb + "/bonus/" + f.fixed, {{"amount", 1}, {"note", nullptr}}},
           {"DELETE", "/api/payroll/periods/" + feb + "/transaction-bonus/" + f.fixed, nullptr},
           {"POST", "/api/payroll/periods/" + feb + "/cancel", json::object()},
       }) {
    // Every change to a paid period, cancel included, answers 409 with kFrozen.
    auto res = server.send(method, path, body, owner);
    EXPECT_EQ(res->status, 409) << method << " " << path;
    EXPECT_EQ(message_of(res), kFrozen) << method << " " << path;
  }
}

TEST(Payroll, PayingNeedsTheLockRightUnlessLocked) {
  PayrollServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  // The supervisor may mark paid, but not lock.
  server.scalar(
      "INSERT INTO role_permissions (role_id, permission_key) SELECT id, 'payroll.mark_paid' FROM roles"
      " WHERE slug = 'supervisor' AND organization_id = ? RETURNING role_id",
      {server.org()});
  const std::string supervisor = server.sign_in("supervisor@wirasta.test");
  const std::string feb = server.period_id(owner, "2027-02");
  const std::string mar = server.period_id(owner, "2027-03");
  // Even with payroll.mark_paid, the supervisor is refused 403 on a calculated period.
  EXPECT_EQ(server.post("/api/payroll/periods/" + feb + "/paid", json::object(), supervisor)->status, 403);
  // Once the period is locked, the mark_paid right alone is enough.
  server.scalar("UPDATE payroll_periods SET status = 'locked' WHERE id = ? RETURNING id", {feb});
  EXPECT_EQ(server.post("/api/payroll/periods/" + feb + "/paid", json::object(), supervisor)->status, 204);
  // The current month is still running.
  EXPECT_EQ(server.post("/api/payroll/periods/" + mar + "/paid", json::object(), owner)->status, 409);
  // Approved and locked periods cannot be cancelled.
  const std::string jan = server.period_id(owner, "2027-01");
  // An approved period cannot be cancelled (409) but can still be paid.
  server.scalar("UPDATE payroll_periods SET status = 'approved' WHERE id = ? RETURNING id", {jan});
  EXPECT_EQ(server.post("/api/payroll/periods/" + jan + "/cancel", json::object(), owner)->status, 409);
  EXPECT_EQ(server.post("/api/payroll/periods/" + jan + "/paid", json::object(), owner)->status, 204);
}

TEST(Payroll, CancelOpensANewLivePeriodKeepingDaysNotBonuses) {
  PayrollServer server;
  MonthFixture f(server);
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string feb = server.period_id(owner, "2027-02");
  ASSERT_EQ(server.send("PUT", "/api/payroll/days",
                        {{"employeeId", f.fixed}, {"localDate", "2027-02-06"}, {"amount", 50000}, {"note", nullptr}},
                        owner)->status,
            204);
  ASSERT_EQ(server.send("PUT", "/api/payroll/periods/" + feb + "/bonus/" + f.fixed, {{"amount", 75000}, {"note", nullptr}},
                        owner)->status,
            204);
  const json before = server.line(owner, feb, f.fixed);
  // Cancelling again, or paying the cancelled period, answers 409.
  ASSERT_EQ(server.post("/api/payroll/periods/" + feb + "/cancel", json::object(), owner)->status, 204);
  EXPECT_EQ(server.post("/api/payroll/periods/" + feb + "/cancel", json::object(), owner)->status, 409);
  EXPECT_EQ(server.post("/api/payroll/periods/" + feb + "/paid", json::object(), owner)->status, 409);
  EXPECT_EQ(server.line(owner, feb, f.fixed), before);  // the cancelled period keeps its snapshot

  // period_id now finds a different live February period.
  const std::string renewed = server.period_id(owner, "2027-02");
  EXPECT_NE(renewed, feb);
  const json after = server.line(owner, renewed, f.fixed);
  EXPECT_EQ(after["customDays"], 1);
  EXPECT_EQ(after["fixedSalary"], before["fixedSalary"]);
  // The new period keeps the custom day and its pay, but the bonus returns to the rule.
  EXPECT_NE(after["bonusSource"], "override");  // back to the rule
  // The own pay leaves the cancelled period out.
  const std::string budi = server.sign_in("karyawan@wirasta.test");
  // None of Budi's own periods is the cancelled one.
  for (const json& p : json_of(server.get("/api/payroll/me", budi))["periods"]) EXPECT_NE(p["id"], feb);
}

TEST(Payroll, OwnPayAndOthersLines) {
  PayrollServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string budi = server.sign_in("karyawan@wirasta.test");
  const std::string budi_id = server.employee_id("Budi Santoso");
  const std::string dewi_id = server.employee_id("Dewi Lestari");
  const std::string feb = server.period_id(owner, "2027-02");

  const json own = json_of(server.get("/api/payroll/me", budi))["periods"];
  ASSERT_FALSE(own.empty());
  // Own pay is newest first and holds only Budi's line in every period.
  EXPECT_EQ(own[0]["period"], "2027-03");
  for (const json& p : own) {
    ASSERT_EQ(p["payrolls"].size(), 1u);
    EXPECT_EQ(p["payrolls"][0]["employeeId"], budi_id);
  }
  const json period = json_of(server.get("/api/payroll/periods/" + feb + "?include=items", budi))["period"];
  ASSERT_EQ(period["payrolls"].size(), 1u);
  EXPECT_EQ(period["payrolls"][0]["employeeId"], budi_id);
  // Budi may read his own line but is refused 403 on a colleague's.
  EXPECT_EQ(server.get("/api/payroll/periods/" + feb + "/employees/" + dewi_id, budi)->status, 403);
  EXPECT_EQ(server.get("/api/payroll/periods/" + feb + "/employees/" + budi_id, budi)->status, 200);
  // A member without an employee record has no pay of their own.
  const std::string eko = server.sign_in("tanpa-karyawan@wirasta.test");
  // With no employee record, own pay answers an empty list rather than an error.
  EXPECT_EQ(json_of(server.get("/api/payroll/me", eko))["periods"], json::array());
}

// Each status list lines up with the six accounts in order, and the empty email means no token;
// the other organization's owner may list its own periods but gets 404 for this organization's
// ids.
TEST(Payroll, RightsOfEveryEndpoint) {
  PayrollServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string feb = server.period_id(owner, "2027-02");
  const std::string mar = server.period_id(owner, "2027-03");
  const std::string budi = server.employee_id("Budi Santoso");
  const json day = {{"employeeId", budi}, {"localDate", "2027-03-02"}, {"amount", 1000}, {"note", nullptr}};
  const json bonus = {{"amount", 1000}, {"note", nullptr}};
  // owner, supervisor, manajer (settings.manage, no payroll module), karyawan (Budi), owner of another
  // organization, no token
  expect_rights(server,
                {"owner@wirasta.test", "supervisor@wirasta.test", "manajer@wirasta.test", "karyawan@wirasta.test",
                 "operator-admin@wirasta.test", ""},
                {
                    {"GET", "/api/payroll/periods", nullptr, {200, 403, 403, 403, 200, 401}},
                    {"GET", "/api/payroll/me", nullptr, {200, 200, 403, 200, 200, 401}},
                    {"GET", "/api/payroll/periods/" + feb, nullptr, {200, 200, 403, 200, 404, 401}},
                    {"GET", "/api/payroll/periods/" + feb + "/employees/" + budi, nullptr, {200, 403, 403, 200, 404, 401}},
                    {"PUT", "/api/payroll/days", day, {204, 403, 403, 403, 404, 401}},
                    {"DELETE", "/api/payroll/days", {{"employeeId", budi}, {"localDate", "2027-03-02"}}, {204, 403, 403, 403, 404, 401}},
                    {"PUT", "/api/payroll/periods/" + mar + "/bonus/" + budi, bonus, {204, 403, 204, 403, 404, 401}},
                    {"DELETE", "/api/payroll/periods/" + mar + "/bonus/" + budi, nullptr, {204, 403, 204, 403, 404, 401}},
                    {"PUT", "/api/payroll/periods/" + mar + "/transaction-bonus/" + budi, bonus, {204, 403, 204, 403, 404, 401}},
                    {"DELETE", "/api/payroll/periods/" + mar + "/transaction-bonus/" + budi, nullptr, {204, 403, 204, 403, 404, 401}},
                    {"POST", "/api/payroll/periods/" + feb + "/paid", json::object(), {204, 403, 403, 403, 404, 401}},
                    {"POST", "/api/payroll/periods/" + mar + "/cancel", json::object(), {204, 403, 403, 403, 404, 401}},
                });
}

TEST(Payroll, BadInputIsRefusedNeverAFault) {
  PayrollServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string mar = server.period_id(owner, "2027-03");
  const std::string budi = server.employee_id("Budi Santoso");
  const std::string other =
      server.scalar("SELECT e.id FROM employees e JOIN organizations o ON o.id = e.organization_id"
                    " WHERE o.name <> 'Bengkel Maju Jaya' LIMIT 1");
  // A 201-character note is refused.
  const std::string long_note(201, 'a');
  struct Case {
    std::string method, path;
    json body;
    int status;
  };
  // Amounts must be whole JSON integers from 0 to 1000000000, so -1, 1000000001, 1.5, the string
  // "1000" and 1e12 all give 400, as do the note, an impossible 02-30, a date in 2030 and an
  // unknown field. Another organization's employee and an unknown period give 404.
  const std::vector<Case> cases = {
      {"PUT", "/api/payroll/days", {{"employeeId", budi}, {"localDate", "2027-03-02"}, {"amount", -1}, {"note", nullptr}}, 400},
      {"PUT", "/api/payroll/days", {{"employeeId", budi}, {"localDate", "2027-03-02"}, {"amount", 1000000001}, {"note", nullptr}}, 400},
      {"PUT", "/api/payroll/days", {{"employeeId", budi}, {"localDate", "2027-03-02"}, {"amount", 1.5}, {"note", nullptr}}, 400},
      {"PUT", "/api/payroll/days", {{"employeeId", budi}, {"localDate", "2027-03-02"}, {"amount", "1000"}, {"note", nullptr}}, 400},
      {"PUT", "/api/payroll/days", {{"employeeId", budi}, {"localDate", "2027-03-02"}, {"amount", 1}, {"note", long_note}}, 400},
      {"PUT", "/api/payroll/days", {{"employeeId", budi}, {"localDate", "2027-02-30"}, {"amount", 1}, {"note", nullptr}}, 400},
      {"PUT", "/api/payroll/days", {{"employeeId", budi}, {"localDate", "2030-01-01"}, {"amount", 1}, {"note", nullptr}}, 400},
      {"PUT", "/api/payroll/days", {{"employeeId", other}, {"localDate", "2027-03-02"}, {"amount", 1}, {"note", nullptr}}, 404},
      {"PUT", "/api/payroll/days", {{"employeeId", budi}, {"localDate", "2027-03-02"}, {"amount", 1}, {"extra", 1}}, 400},
      {"PUT", "/api/payroll/periods/" + mar + "/bonus/" + other, {{"amount", 1}, {"note", nullptr}}, 404},
      {"PUT", "/api/payroll/periods/nope/bonus/" + budi, {{"amount", 1}, {"note", nullptr}}, 404},
      {"PUT", "/api/payroll/periods/" + mar + "/bonus/" + budi, {{"amount", 1e12}, {"note", nullptr}}, 400},
      {"GET", "/api/payroll/periods/" + mar + "/employees/" + other, nullptr, 404},
  };
  for (const Case& c : cases) {
    auto res = server.send(c.method, c.path, c.body, owner);
    // Each case must give its expected status, never a server fault.
    EXPECT_EQ(res->status, c.status) << c.method << " " << c.path << " " << c.body.dump() << " → " << res->body;
  }
  // The largest amount is accepted.
  EXPECT_EQ(server.send("PUT", "/api/payroll/days",
                        {{"employeeId", budi}, {"localDate", "2027-03-02"}, {"amount", 1000000000}, {"note", "x"}}, owner)
                ->status,
            204);
}

}  // namespace
}  // namespace wirasta::testing
