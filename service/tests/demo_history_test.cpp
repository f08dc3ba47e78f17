/*
 * Seeds the demo with a year of history at a frozen clock and checks it through the report API and
 * raw SQL. DemoAt wraps TestServer: seed stops the clock and then runs seed_demo under the
 * database mutex, report returns one report's totals, and day and counts render stored rows as
 * strings so two runs can be compared exactly. The tests cover every report kind over twelve
 * months, the tie between payroll and the cash view, a closed week, and reseeding that neither
 * duplicates rows nor alters a past day.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "domain/demo/demo_seed.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Monday 2026-03-16 06:05 WIB: the year runs from April 2025 to March 2026.
constexpr const char* kSeededAt = "2026-03-15T23:05:00.000Z";

struct DemoAt : TestServer {
  DemoAt() : TestServer(false) {}
  void seed(const std::string& at) {
    // The clock is stopped first so that seed_demo works out its window from this fixed instant.
    app().clock().stop_at(*parse_instant(at));
    std::lock_guard lock(app().db().mutex());
    seed_demo(app().db(), app().clock(), PasswordHasher::fastest(), kDemoPassword, true);
  }
  json report(const std::string& token, const std::string& kind, const std::string& month) {
    auto res = get("/api/reports/" + kind + "?period=" + month, token);
    // A non-200 answer fails the test, naming the kind, month and body, but the totals are still
    // returned to the caller.
    EXPECT_EQ(res->status, 200) << kind << " " << month << " " << res->body;
    return json_of(res)["report"]["totals"];
  }
  // One day of the business as stored: takings, attendance and jobs.
  std::string day(const std::string& date) {
    // Joins three group_concat lists with " | ": transactions by creation time, attendance by
    // employee name, and jobs by creation time, with ?1 binding the one date to all three.
    // substr(created_at, 12, 8) keeps the time of day, so "2026-03-15T23:05:00.000Z" gives
    // "23:05:00".
    return scalar(
        "SELECT (SELECT group_concat(t, ',') FROM (SELECT amount || payment_type || substr(created_at, 12, 8) || status AS t"
        "   FROM transactions WHERE local_date = ?1 ORDER BY created_at))"
        " || ' | ' || (SELECT group_concat(a, ',') FROM (SELECT e.name || ' ' || r.status || ' ' || IFNULL(r.clock_in_at, '-') AS a"
        "   FROM attendance_records r JOIN employees e ON e.id = r.employee_id WHERE r.local_date = ?1 ORDER BY e.name))"
        " || ' | ' || (SELECT group_concat(j, ',') FROM (SELECT description || gross_labor_amount || status AS j"
        "   FROM jobs WHERE local_date = ?1 ORDER BY created_at))",
        {date});
  }
  std::string counts() {
    // Seven totals joined with "/", the last counting only paid payroll periods, so any row added
    // or lost changes the string.
    return scalar(
        "SELECT (SELECT COUNT(*) FROM transactions) || '/' || (SELECT COUNT(*) FROM attendance_records) || '/' ||"
        " (SELECT COUNT(*) FROM jobs) || '/' || (SELECT COUNT(*) FROM job_assignments) || '/' ||"
        " (SELECT COUNT(*) FROM cash_advances) || '/' || (SELECT COUNT(*) FROM cash_advance_ledger) || '/' ||"
        " (SELECT COUNT(*) FROM payroll_periods WHERE status = 'paid')");
  }
};

TEST(DemoHistory, EveryReportKindShowsAYearOfBusiness) {
  DemoAt server;
  server.seed(kSeededAt);
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::vector<std::string> months = {"2025-04", "2025-05", "2025-06", "2025-07", "2025-08", "2025-09",
                                           "2025-10", "2025-11", "2025-12", "2026-01", "2026-02", "2026-03"};
  for (const std::string& month : months) {
    SCOPED_TRACE(month);
    const json takings = server.report(owner, "transactions", month);
    EXPECT_GT(takings["count"].get<int>(), 60);
    const json attendance = server.report(owner, "attendance", month);
    EXPECT_GT(attendance["present"].get<int>(), 20);
    EXPECT_GT(attendance["late"].get<int>() + attendance["halfDay"].get<int>() + attendance["absent"].get<int>(), 0);
    EXPECT_GT(server.report(owner, "jobs", month)["jobCount"].get<int>(), 15);
    const json kasbon = server.report(owner, "kasbon", month);
    EXPECT_GT(kasbon["disbursements"].get<std::int64_t>() + kasbon["manualPayments"].get<std::int64_t>(), 0);
    const json pay = server.report(owner, "payroll", month);
    EXPECT_EQ(pay["periodCount"], 1);
    EXPECT_GT(pay["gross"].get<std::int64_t>(), 0);
    const json cash = server.report(owner, "operational", month);
    // The cash view's store sales must equal the transaction report's cash, non-cash and deposit
    // totals added together.
    EXPECT_EQ(cash["storeSales"], takings["cashTotal"].get<std::int64_t>() + takings["nonCashTotal"].get<std::int64_t>() +
                                      takings["depositTotal"].get<std::int64_t>());
    // Each month's pay goes out early in the next; the demo pays January now.
    if (month != "2025-04" && month != "2026-02") {
      EXPECT_GT(cash["netSalaryPaid"].get<std::int64_t>(), 0);
    }
    // "YYYY-MM" strings sort like the months they name, so this selects May through December 2025.
    if (month > "2025-04" && month < "2026-01") {
      EXPECT_GT(kasbon["payrollDeductions"].get<std::int64_t>(), 0);
    }
  }
  // The salary a month's cash view counts is the net of the month its pay was for.
  for (const auto& [paid_in, paid_for] : std::vector<std::pair<std::string, std::string>>{
           {"2025-08", "2025-07"}, {"2026-01", "2025-12"}, {"2026-03", "2026-01"}}) {
    EXPECT_EQ(server.report(owner, "operational", paid_in)["netSalaryPaid"], server.report(owner, "payroll", paid_for)["net"])
        << paid_in;
  }
  // Each period before 2026-01 must have been paid in the following month; substr(paid_at, 1, 7)
  // keeps just the "YYYY-MM" part.
  EXPECT_EQ(server.scalar("SELECT group_concat(period || '>' || substr(paid_at, 1, 7), ' ') FROM"
                          " (SELECT * FROM payroll_periods WHERE status = 'paid' AND period < '2026-01' ORDER BY period)"),
            "2025-04>2025-05 2025-05>2025-06 2025-06>2025-07 2025-07>2025-08 2025-08>2025-09 2025-09>2025-10"
            " 2025-10>2025-11 2025-11>2025-12 2025-12>2026-01");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM transactions WHERE status = 'voided' AND local_date < '2026-02-01'"), "10");

  // The closed week (8 to 14 October) has no takings, jobs or attendance; the weeks around it do.
  const json closed = json_of(server.get("/api/reports/transactions?period=2025-10", owner))["report"]["series"];
  // The second series entry must be zero while the entries on either side of it are positive.
  EXPECT_GT(closed[0]["total"].get<std::int64_t>(), 0);
  EXPECT_EQ(closed[1]["total"], 0);
  EXPECT_GT(closed[2]["total"].get<std::int64_t>(), 0);
  for (const char* table : {"transactions", "jobs", "attendance_records"}) {
    EXPECT_EQ(server.scalar(std::string("SELECT COUNT(*) FROM ") + table +
                            " WHERE local_date BETWEEN '2025-10-08' AND '2025-10-14'"),
              "0")
        << table;
  }
}

// Seeding twice at the same instant leaves the counts unchanged, and a later instant adds days
// without altering a past day's string. A fresh server seeded only at the later instant produces
// the identical day.
TEST(DemoHistory, RunningAgainAddsNothingAndADayIsTheSameWhicheverDayTheSeedRuns) {
  DemoAt first;
  first.seed(kSeededAt);
  const std::string counts = first.counts();
  const std::string august = first.day("2025-08-12");
  // The day must hold a seeded employee's attendance, so the later comparisons are not between
  // empty strings.
  EXPECT_NE(august.find("Agus Setiawan"), std::string::npos) << august;
  first.seed(kSeededAt);
  EXPECT_EQ(first.counts(), counts);
  // A month later the window moves on: new days are added, none twice.
  first.seed("2026-04-20T03:00:00.000Z");
  EXPECT_EQ(first.day("2025-08-12"), august);
  // Counts each employee and date that has more than one row, so "0" means no day was added twice.
  EXPECT_EQ(first.scalar("SELECT COUNT(*) FROM (SELECT 1 FROM attendance_records"
                         " GROUP BY employee_id, local_date HAVING COUNT(*) > 1)"),
            "0");

  DemoAt later;
  later.seed("2026-04-20T03:00:00.000Z");
  EXPECT_EQ(later.day("2025-08-12"), august);
}

}  // namespace
}  // namespace wirasta::testing
