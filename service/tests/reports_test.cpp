/*
 * Exercises the report endpoints against the demo data: attendance, transactions, jobs, kasbon,
 * payroll and the operational cash view. Each is checked for its totals, per-employee rows and
 * filters, and its PDF export for structure and text. ReportServer empties the tables the tests
 * fill, fixes the clock, and offers helpers that insert rows directly or post through the API.
 * Posting moves the clock, so tests put it back before reading reports. PDFs are written to a
 * temporary file and run through qpdf and pdftotext, and pages_of splits the text on its form
 * feeds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <tuple>

#include "domain/reports/report_document.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// The demo without attendance or payments, its clock at Monday 2027-03-15 10:00 WIB.
struct ReportServer : TestServer {
  // Id of the seeded organization that job and advance rows are inserted under.
  std::string organization;

  // Empties the tables the tests fill themselves, so every figure checked comes only from rows a
  // test adds. It then fixes the clock at the Monday named above.
  ReportServer() {
    scalar("DELETE FROM transactions RETURNING id");
    scalar("DELETE FROM transaction_sequences RETURNING local_date");
    scalar("DELETE FROM attendance_records RETURNING id");
    scalar("DELETE FROM jobs RETURNING id");
    scalar("DELETE FROM cash_advance_ledger RETURNING id");
    scalar("DELETE FROM cash_advances RETURNING id");
    organization = scalar("SELECT id FROM organizations WHERE name = 'Bengkel Maju Jaya'");
    // 03:00 UTC is the 10:00 WIB of the comment above the struct.
    set_now("2027-03-15T03:00:00.000Z");
  }
  // Every helper that depends on the current time goes through this setter. The parsed instant is
  // dereferenced unchecked, so callers must pass a well-formed ISO instant.
  void set_now(const std::string& at) { app().clock().stop_at(*parse_instant(at)); }
  std::string employee(const std::string& name) { return scalar("SELECT id FROM employees WHERE name = ?", {name}); }

  // Inserts one record straight into the table. The organization comes from the employee row, and
  // the branch comes from the employee or, if it has none, from the organization's first branch. A
  // nullopt time leaves the column empty, which the missing-checkout count looks at.
  void attendance(const std::string& employee_id, const std::string& day, const std::string& status, int score,
                  bool meal, const std::optional<std::string>& in, const std::optional<std::string>& out) {
    scalar(
        "INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status, score,"
        " meal_eligible, clock_in_at, clock_out_at, created_at, updated_at)"
        " SELECT lower(hex(randomblob(8))), organization_id, id, COALESCE(branch_id,"
        "  (SELECT id FROM branches WHERE organization_id = e.organization_id LIMIT 1)), ?, ?, ?, ?, ?, ?, ?, ?"
        " FROM employees e WHERE id = ? RETURNING id",
        {day, status, static_cast<std::int64_t>(score), static_cast<std::int64_t>(meal), nullable(in), nullable(out),
         "2027-01-01T00:00:00.000Z", "2027-01-01T00:00:00.000Z", employee_id});
  }
  // A job and its assignments: {employee id, allocated amount, employee share}.
  void job(const std::string& day, const std::string& status, std::int64_t fee,
           const std::vector<std::tuple<std::string, std::int64_t, std::int64_t>>& people) {
    // The job's employee share is the sum of its assignments' shares, and the company keeps the
    // rest of the fee. For example, a fee of 100000 with shares 30000 and 20000 stores 50000 for
    // each side.
    std::int64_t employee_share = 0;
    for (const auto& p : people) employee_share += std::get<2>(p);
    const std::string id = scalar(
        "INSERT INTO jobs (id, organization_id, branch_id, description, gross_labor_amount, employee_share_amount,"
        " company_share_amount, status, local_date, created_at, updated_at)"
        " SELECT lower(hex(randomblob(8))), ?, (SELECT id FROM branches WHERE organization_id = ? LIMIT 1), 'Servis',"
        " ?, ?, ?, ?, ?, '2027-01-01T00:00:00.000Z', '2027-01-01T00:00:00.000Z' RETURNING id",
        {organization, organization, fee, employee_share, fee - employee_share, status, day});
    // Assignments are numbered 0, 1, … in the order given. Both percent columns are fixed at 50,
    // so only the amounts differ between rows.
    std::int64_t position = 0;
    for (const auto& [employee_id, allocated, share] : people) {
      scalar(
          "INSERT INTO job_assignments (id, job_id, position, employee_id, allocation_percent, allocated_amount,"
          " compensation_type, company_share_percent, employee_share_amount)"
          " VALUES (lower(hex(randomblob(8))), ?, ?, ?, 50, ?, 'percentage', 50, ?) RETURNING id",
          {id, position++, employee_id, allocated, share});
    }
  }
  // A paid-out advance with its ledger: {type, amount, booked at}; `remaining` as the ledger leaves it.
  void advance(const std::string& employee_id, const std::string& status, std::int64_t remaining,
               const std::vector<std::tuple<std::string, std::int64_t, std::string>>& entries) {
    // The requested amount is the first entry's amount, so entries must not be empty and should
    // start with the disbursement. remaining_amount is stored as given, not computed from the
    // ledger.
    const std::string id = scalar(
        "INSERT INTO cash_advances (id, organization_id, employee_id, status, requested_amount, remaining_amount,"
        " reason, local_date, created_at, updated_at)"
        " VALUES (lower(hex(randomblob(8))), ?, ?, ?, ?, ?, 'Keperluan keluarga', '2027-01-01',"
        " '2027-01-01T00:00:00.000Z', '2027-01-01T00:00:00.000Z') RETURNING id",
        {organization, employee_id, status, std::get<1>(entries.front()), remaining});
    // Ledger timestamps are UTC instants while reports book each by its local day, which is why
    // some entries sit just either side of local midnight.
    for (const auto& [type, amount, at] : entries) {
      scalar(
          "INSERT INTO cash_advance_ledger (id, advance_id, type, amount, created_at)"
          " VALUES (lower(hex(randomblob(8))), ?, ?, ?, ?) RETURNING id",
          {id, type, amount, at});
    }
  }
  // Moves the clock to `at` before posting, so the transaction is recorded at that instant. The
  // clock stays there until a test sets it again.
  json recorded(const std::string& token, const std::string& at, const std::string& type, std::int64_t amount) {
    set_now(at);
    auto res = post("/api/transactions", {{"paymentType", type}, {"amount", amount}}, token);
    EXPECT_EQ(res->status, 201) << res->body;
    return json_of(res)["transaction"];
  }
  // Reads /api/reports/<path>, expects 200, and returns only the report object of the answer.
  json report(const std::string& token, const std::string& path) {
    auto res = get("/api/reports/" + path, token);
    EXPECT_EQ(res->status, 200) << path << " " << res->body;
    return json_of(res)["report"];
  }
};

// The text of a PDF after it passed qpdf's structure check; pages are split by form feeds.
std::string checked_pdf_text(const std::string& bytes) {
  // The file name carries the process id, so parallel test processes do not share a file. The file
  // is removed once read.
  const auto path = std::filesystem::temp_directory_path() / ("wirasta-report-" + std::to_string(::getpid()) + ".pdf");
  std::ofstream(path, std::ios::binary) << bytes;
  // qpdf --check must exit 0. A failure is recorded, but the text is still extracted so the later
  // checks can run.
  EXPECT_EQ(std::system(("qpdf --check " + path.string() + " > /dev/null").c_str()), 0);
  std::string text;
  // The trailing '-' makes pdftotext write to standard output, which is read here in chunks. If
  // popen fails, the text stays empty and every later find fails.
  if (FILE* pipe = ::popen(("pdftotext -enc UTF-8 " + path.string() + " -").c_str(), "r")) {
    char chunk[4096];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
    ::pclose(pipe);
  }
  std::filesystem::remove(path);
  return text;
}

// Splits on form feeds. Only text followed by a feed becomes a page, so anything after the last
// feed is dropped.
std::vector<std::string> pages_of(const std::string& text) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1) {
    pages.push_back(text.substr(start, feed - start));
  }
  return pages;
}

TEST(Reports, AttendanceCountsTheMonthsRecordsAndAgreesWithTheRecordList) {
  ReportServer server;
  const std::string dewi = server.employee("Dewi Lestari");
  const std::string budi = server.employee("Budi Santoso");
  server.attendance(dewi, "2027-03-01", "present", 100, true, "2027-03-01T00:55:00.000Z", "2027-03-01T10:00:30.000Z");
  server.attendance(dewi, "2027-03-02", "late", 75, true, "2027-03-02T01:30:00.000Z", std::nullopt);  // never left
  server.attendance(dewi, "2027-03-03", "absent", 0, false, std::nullopt, std::nullopt);
  server.attendance(dewi, "2027-03-15", "present", 100, true, "2027-03-15T00:50:00.000Z", std::nullopt);  // today
  server.attendance(budi, "2027-03-01", "half_day", 50, false, "2027-03-01T04:00:00.000Z", "2027-03-01T06:00:00.000Z");
  server.attendance(budi, "2027-03-04", "sick", 0, false, std::nullopt, std::nullopt);
  server.attendance(budi, "2027-02-28", "present", 100, true, std::nullopt, std::nullopt);  // another month
  server.attendance(budi, "2027-04-01", "present", 100, true, std::nullopt, std::nullopt);
  const std::string owner = server.sign_in("owner@wirasta.test");

  const json report = server.report(owner, "attendance?period=2027-03");
  EXPECT_EQ(report["kind"], "attendance");
  EXPECT_EQ(report["from"], "2027-03-01");
  EXPECT_EQ(report["to"], "2027-03-31");
  EXPECT_EQ(report["today"], "2027-03-15");
  EXPECT_FALSE(report.contains("series"));
  // The six March records are two present, one late, one half day, one absent and one sick day
  // counted as other; the two outside March are left out. presentPercent 67 fits 4 of 6, rounded,
  // and meal 3 are the first employee's three flagged days. The one missing checkout is the late
  // day, because today's open record is not counted. Scores are 100+75+0+100+50+0 = 325. Minutes
  // are 545 for 00:55–10:00:30, with the half minute dropped, plus 120 for 04:00–06:00.
  EXPECT_EQ(report["totals"], json({{"present", 2},
                                    {"late", 1},
                                    {"halfDay", 1},
                                    {"absent", 1},
                                    {"other", 1},
                                    {"total", 6},
                                    {"presentPercent", 67},
                                    {"mealEligible", 3},
                                    {"missingCheckouts", 1},
                                    {"scoreSum", 325},
                                    {"workingMinutes", 545 + 120}}));
  ASSERT_EQ(report["employees"].size(), 2u);
  // Rows are ordered by display name. The sick day counts toward this employee's total but not
  // toward absent, giving total 2 with only halfDay 1.
  EXPECT_EQ(report["employees"][0], json({{"employeeId", budi},
                                          {"displayName", "Budi Santoso"},
                                          {"present", 0},
                                          {"late", 0},
                                          {"halfDay", 1},
                                          {"absent", 0},
                                          {"total", 2}}));
  EXPECT_EQ(report["employees"][1]["total"], 4);

  // Without a range: the organization's month; filters narrow, a filter the kind cannot use is ignored.
  EXPECT_EQ(server.report(owner, "attendance")["totals"]["total"], 6);
  EXPECT_EQ(server.report(owner, "attendance?period=2027-03&employeeId=" + dewi)["totals"]["total"], 4);
  EXPECT_EQ(server.report(owner, "attendance?period=2027-03&attendanceStatus=late")["totals"]["total"], 1);
  EXPECT_EQ(server.report(owner, "attendance?period=2027-03&paymentType=cash")["totals"]["total"], 6);
  // A month with no records still answers: presentPercent is 0 rather than a division by zero, and
  // the employee list is empty.
  const json empty = server.report(owner, "attendance?period=2026-01");
  EXPECT_EQ(empty["totals"]["presentPercent"], 0);
  EXPECT_TRUE(empty["employees"].empty());

  // The record list (whose read also books the absences of past working days) counts the same records.
  const json counts = json_of(server.get("/api/attendance/records?from=2027-03-01&to=2027-03-31", owner))["counts"];
  EXPECT_GT(counts["total"].get<int>(), 6);
  EXPECT_EQ(server.report(owner, "attendance?period=2027-03")["totals"]["total"], counts["total"]);
}

TEST(Reports, TransactionsArePostedPaymentsByLocalDayWithWeeklySeries) {
  ReportServer server;
  const std::string rina = server.sign_in("kasir@wirasta.test");
  server.recorded(rina, "2027-02-28T16:30:00.000Z", "cash", 100000);  // 23:30 WIB on the last day of February
  server.recorded(rina, "2027-02-28T17:00:00.000Z", "non_cash", 50000);  // 00:00 WIB, 1 March
  server.recorded(rina, "2027-03-08T03:00:00.000Z", "cash", 20000);
  const json voided = server.recorded(rina, "2027-03-09T03:00:00.000Z", "deposit", 30000);
  server.recorded(rina, "2027-03-29T03:00:00.000Z", "cash", 7000);
  server.recorded(rina, "2024-02-29T03:00:00.000Z", "deposit", 9000);
  server.set_now("2027-03-15T03:00:00.000Z");
  const std::string owner = server.sign_in("owner@wirasta.test");
  auto res = server.post("/api/transactions/" + voided["id"].get<std::string>() + "/void", {{"reason", "Salah input"}},
                         owner);
  ASSERT_EQ(res->status, 204);

  // March holds the 1 March non-cash payment and cash of 20000 + 7000 = 27000, so the count is 3.
  // The voided deposit and the payment at 23:30 WIB on 28 February are left out.
  const json march = server.report(owner, "transactions?period=2027-03");
  EXPECT_EQ(march["totals"], json({{"count", 3}, {"cashTotal", 27000}, {"nonCashTotal", 50000}, {"depositTotal", 0}}));
  const json summary = json_of(server.get("/api/transactions?from=2027-03-01&to=2027-03-31", owner))["summary"];
  EXPECT_EQ(march["totals"], summary);
  // Weeks are seven-day blocks counted from the 1st: M1 is 1–7 March (50000), M2 is 8–14 (20000),
  // and M5 is the remaining 29–31 (7000). Weeks without payments still appear with 0.
  EXPECT_EQ(march["series"], json::parse(R"([{"label":"M1","total":50000},{"label":"M2","total":20000},
      {"label":"M3","total":0},{"label":"M4","total":0},{"label":"M5","total":7000}])"));
  ASSERT_EQ(march["employees"].size(), 1u);
  EXPECT_EQ(march["employees"][0]["displayName"], "Rina Marlina");
  EXPECT_EQ(march["employees"][0]["count"], 3);
  EXPECT_EQ(march["employees"][0]["cashTotal"], 27000);

  const json february = server.report(owner, "transactions?period=2027-02");
  EXPECT_EQ(february["totals"]["cashTotal"], 100000);
  // February 2027 has 28 days, so it has exactly four weeks, and the payment of the 28th falls in
  // the last. February 2024 has 29 days, so a fifth week holds only the 29th.
  EXPECT_EQ(february["series"].size(), 4u);
  EXPECT_EQ(february["series"][3]["total"], 100000);
  const json leap = server.report(owner, "transactions?period=2024-02");
  ASSERT_EQ(leap["series"].size(), 5u);
  EXPECT_EQ(leap["series"][4], json({{"label", "M5"}, {"total", 9000}}));

  // With the cash filter, only the two cash payments remain.
  EXPECT_EQ(server.report(owner, "transactions?period=2027-03&paymentType=cash")["totals"]["count"], 2);
  // The cash view's takings are the same payments, whatever the payment-type filter.
  EXPECT_EQ(server.report(owner, "operational?period=2027-03&paymentType=cash")["totals"]["storeSales"], 77000);
  // A range over two months adds up both; weeks of different months are not mixed.
  const json spring = server.report(owner, "transactions?from=2027-02-01&to=2027-03-31");
  // The range holds February's cash payment plus March's three. A range that is not one calendar
  // month carries no weekly series.
  EXPECT_EQ(spring["totals"]["count"], 4);
  EXPECT_FALSE(spring.contains("series"));
}

TEST(Reports, JobsCountThoseThatCountTowardPayAndSplitByAssignment) {
  ReportServer server;
  const std::string dewi = server.employee("Dewi Lestari");
  const std::string budi = server.employee("Budi Santoso");
  server.job("2027-03-02", "accepted", 100000, {{dewi, 60000, 30000}, {budi, 40000, 20000}});
  server.job("2027-03-10", "completed", 50000, {{dewi, 50000, 25000}});
  server.job("2027-03-11", "rejected", 70000, {{dewi, 70000, 35000}});
  server.job("2027-03-12", "cancelled", 10000, {{budi, 10000, 5000}});
  server.job("2027-03-31", "draft", 20000, {{budi, 20000, 10000}});
  server.job("2027-04-01", "accepted", 99999, {{budi, 99999, 50000}});
  const std::string owner = server.sign_in("owner@wirasta.test");

  // Counted are March's accepted, completed and draft jobs: 100000 + 50000 + 20000 = 170000, with
  // shares of 50000 + 25000 + 10000 = 85000. The rejected and cancelled jobs and the April job are
  // left out.
  const json march = server.report(owner, "jobs?period=2027-03");
  EXPECT_EQ(march["totals"],
            json({{"jobCount", 3}, {"jobRevenue", 170000}, {"employeeShare", 85000}, {"companyShare", 85000}}));
  // Each employee row sums that employee's assignments, not whole jobs: one has 40000 + 20000 =
  // 60000 allocated over two jobs, the other 60000 + 50000 = 110000. The company share per row is
  // the allocated amount minus the employee share.
  EXPECT_EQ(march["employees"], json::array({{{"employeeId", budi},
                                              {"displayName", "Budi Santoso"},
                                              {"jobCount", 2},
                                              {"allocatedAmount", 60000},
                                              {"employeeShare", 30000},
                                              {"companyShare", 30000}},
                                             {{"employeeId", dewi},
                                              {"displayName", "Dewi Lestari"},
                                              {"jobCount", 2},
                                              {"allocatedAmount", 110000},
                                              {"employeeShare", 55000},
                                              {"companyShare", 55000}}}));
  // Asking for a status directly counts jobs that the default leaves out.
  const json rejected = server.report(owner, "jobs?period=2027-03&jobStatus=rejected");
  EXPECT_EQ(rejected["totals"]["jobRevenue"], 70000);
  const json budis = server.report(owner, "jobs?period=2027-03&employeeId=" + budi);
  // An employee filter keeps whole jobs the employee works on, so revenue is the full fees of
  // 100000 + 20000. The employee's row shows only the 60000 allocated.
  EXPECT_EQ(budis["totals"]["jobRevenue"], 120000);
  ASSERT_EQ(budis["employees"].size(), 1u);
  EXPECT_EQ(budis["employees"][0]["allocatedAmount"], 60000);
  // The cash view's job revenue is the same counted fees, whatever job status is asked for.
  EXPECT_EQ(server.report(owner, "operational?period=2027-03&jobStatus=rejected")["totals"]["jobRevenue"], 170000);
}

TEST(Reports, KasbonBooksLedgerEntriesByLocalDayAndOwesTheBalanceAtTheRangesEnd) {
  ReportServer server;
  const std::string dewi = server.employee("Dewi Lestari");
  const std::string budi = server.employee("Budi Santoso");
  server.advance(dewi, "partially_paid", 330000,
                 {{"advance_disbursement", 500000, "2027-02-27T03:00:00.000Z"},
                  {"payroll_deduction", 50000, "2027-03-10T03:00:00.000Z"},
                  {"manual_payment", 100000, "2027-03-31T16:30:00.000Z"},  // 23:30 WIB on 31 March
                  {"adjustment", -20000, "2027-04-02T03:00:00.000Z"}});
  server.advance(budi, "paid", 0,
                 {{"advance_disbursement", 200000, "2027-03-05T03:00:00.000Z"},
                  {"manual_payment", 200000, "2027-03-31T17:00:00.000Z"}});  // 00:00 WIB, 1 April
  const std::string owner = server.sign_in("owner@wirasta.test");

  // The balance owed at the range's end is disbursements minus the manual payments and payroll
  // deductions booked by then. The first advance gives 500000 − 50000 − 100000 = 350000. The
  // second stays at 200000 because its repayment is booked on 1 April local time, so the total is
  // 550000. The February disbursement is not in March's flow figures.
  const json march = server.report(owner, "kasbon?period=2027-03");
  EXPECT_EQ(march["totals"], json({{"disbursements", 200000},
                                   {"manualPayments", 100000},
                                   {"payrollDeductions", 50000},
                                   {"outstanding", 550000}}));
  EXPECT_EQ(march["employees"], json::array({{{"employeeId", budi},
                                              {"displayName", "Budi Santoso"},
                                              {"disbursements", 200000},
                                              {"manualPayments", 0},
                                              {"payrollDeductions", 0},
                                              {"outstanding", 200000}},
                                             {{"employeeId", dewi},
                                              {"displayName", "Dewi Lestari"},
                                              {"disbursements", 0},
                                              {"manualPayments", 100000},
                                              {"payrollDeductions", 50000},
                                              {"outstanding", 350000}}}));
  // By the end of February only the first advance has been paid out, so there is one row owing
  // 500000.
  const json february = server.report(owner, "kasbon?period=2027-02");
  EXPECT_EQ(february["totals"]["outstanding"], 500000);
  ASSERT_EQ(february["employees"].size(), 1u);
  EXPECT_EQ(server.report(owner, "kasbon?period=2027-03&employeeId=" + budi)["totals"]["outstanding"], 200000);
  // Once every entry is booked, the balance owed is the advance list's.
  const json list = json_of(server.get("/api/cash-advances", owner));
  // April books the remaining entries: the second advance is repaid to 0, and the −20000
  // adjustment brings 350000 to 330000, the stored remaining amount.
  EXPECT_EQ(server.report(owner, "kasbon?period=2027-04")["totals"]["outstanding"], list["outstandingTotal"]);
  EXPECT_EQ(list["outstandingTotal"], 330000);
  // The cash view shows the same March manual payments and outstanding balance as the kasbon
  // report.
  const json cash = server.report(owner, "operational?period=2027-03")["totals"];
  EXPECT_EQ(cash["manualKasbonPayments"], 100000);
  EXPECT_EQ(cash["outstandingKasbon"], 550000);
}

// The demo's paid month, read through the payroll endpoints.
TEST(Reports, PayrollAddsUpThePeriodsLinesAndTheCashViewCountsTheNetPaid) {
  ReportServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  json paid;
  // Takes the paid period that comes last in the list, since the loop overwrites earlier matches.
  const json periods = json_of(server.get("/api/payroll/periods", owner))["periods"];
  for (const json& period : periods) {
    if (period["status"] == "paid") paid = period;
  }
  ASSERT_TRUE(paid.is_object());
  const std::string id = paid["id"];
  const json lines = json_of(server.get("/api/payroll/periods/" + id, owner))["period"]["payrolls"];
  // The report's otherDeductions is expected to cover attendance deductions as well, hence the sum
  // of both fields per line.
  std::int64_t net = 0, gross = 0, other = 0;
  for (const json& line : lines) {
    net += line["net"].get<std::int64_t>();
    gross += line["gross"].get<std::int64_t>();
    other += line["otherDeduction"].get<std::int64_t>() + line["attendanceDeduction"].get<std::int64_t>();
  }
  ASSERT_GT(net, 0);
  const std::string range = "from=" + paid["from"].get<std::string>() + "&to=" + paid["to"].get<std::string>();
  const json report = server.report(owner, "payroll?" + range);
  EXPECT_EQ(report["totals"]["periodCount"], 1);
  EXPECT_EQ(report["totals"]["net"], net);
  EXPECT_EQ(report["totals"]["gross"], gross);
  EXPECT_EQ(report["totals"]["otherDeductions"], other);
  EXPECT_EQ(report["employees"].size(), lines.size());
  const std::string wahyu = server.employee("Wahyu Hidayat");
  EXPECT_EQ(server.report(owner, "payroll?" + range + "&employeeId=" + wahyu)["totals"]["otherDeductions"], 25000);

  // Paid once, in the range up to today: the cash view's salary and result follow from it.
  const json cash = server.report(owner, "operational?from=" + paid["from"].get<std::string>() + "&to=2027-03-15")["totals"];
  EXPECT_EQ(cash["netSalaryPaid"], net);
  EXPECT_EQ(cash["result"], cash["storeSales"].get<std::int64_t>() + cash["manualKasbonPayments"].get<std::int64_t>() -
                                cash["expenses"].get<std::int64_t>());
  EXPECT_GE(cash["expenses"].get<std::int64_t>(), net);
}

TEST(Reports, BadInputIsRefusedInIndonesian) {
  ReportServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string foreign = server.scalar("SELECT id FROM employees WHERE name = 'Yohanes Wenda'");
  // Unknown kinds give 404. Month 13, an unpadded month, 30 February, a reversed range, a 367-day
  // range, a lone from, period mixed with from/to, a non-PDF format and unknown filter values give
  // 400. Employee, branch or role ids the owner's report does not accept give 404. Every refusal
  // must carry a non-empty message.
  const std::vector<std::pair<std::string, int>> cases = {
      {"absences", 404},
      {"absences/export?format=pdf", 404},
      {"attendance?period=2025-13", 400},
      {"attendance?period=2025-1", 400},
      {"attendance?from=2025-02-30&to=2025-03-01", 400},
      {"attendance?from=2025-03-02&to=2025-03-01", 400},
      {"attendance?from=2025-01-01&to=2026-01-02", 400},
      {"attendance?from=2025-01-01", 400},
      {"attendance?period=2025-01&from=2025-01-01&to=2025-01-31", 400},
      {"attendance/export?period=2025-01&format=csv", 400},
      {"jobs?jobStatus=done", 400},
      {"transactions?paymentType=card", 400},
      {"attendance?attendanceStatus=hadir", 400},
      {"attendance?employeeId=" + foreign, 404},
      {"transactions?branchId=nope", 404},
      {"transactions?roleId=nope", 404},
  };
  for (const auto& [path, status] : cases) {
    auto res = server.get("/api/reports/" + path, owner);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, status) << path << " " << res->body;
    EXPECT_FALSE(json_of(res)["error"]["message"].get<std::string>().empty()) << path;
  }
  // 366 days, both ends included, is still one report.
  EXPECT_EQ(server.report(owner, "attendance?from=2024-01-01&to=2024-12-31")["to"], "2024-12-31");
}

TEST(Reports, ReadingNeedsReportViewAndExportingAlsoReportExport) {
  ReportServer server;
  // The accounts are owner, laporan, kasir and an empty string, which sends no token. Each route
  // lists the expected status for each account in that order.
  expect_rights(server, {"owner@wirasta.test", "laporan@wirasta.test", "kasir@wirasta.test", ""},
                {{"GET", "/api/reports/transactions?period=2027-03", nullptr, {200, 200, 403, 401}},
                 {"GET", "/api/reports/transactions/export?period=2027-03&format=pdf", nullptr, {200, 403, 403, 401}}});
  // Reads leave no audit entries.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action LIKE 'report%'"), "0");
}

TEST(Reports, ExportIsAPdfOfTheScreensFiguresNamedForTheClient) {
  ReportServer server;
  const std::string rina = server.sign_in("kasir@wirasta.test");
  server.recorded(rina, "2027-03-08T03:00:00.000Z", "cash", 1250000);
  server.recorded(rina, "2027-03-09T03:00:00.000Z", "non_cash", 250000);
  server.set_now("2027-03-15T03:00:00.000Z");
  // Brackets, a backslash and Greek letters are written as given.
  server.scalar("UPDATE employees SET name = 'Ρίνα (Kasir) \\ Marlina' WHERE name = 'Rina Marlina' RETURNING id");
  const std::string owner = server.sign_in("owner@wirasta.test");

  auto res = server.get("/api/reports/transactions/export?period=2027-03&format=pdf", owner);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/pdf");
  const std::string disposition = res->get_header_value("Content-Disposition");
  EXPECT_EQ(disposition, "attachment; filename=\"laporan-transaksi-2027-03-01-2027-03-31.pdf\"");
  // The pattern the client accepts.
  EXPECT_TRUE(std::regex_search(disposition, std::regex(R"(filename="laporan-[a-z]+-\d{4}-\d{2}-\d{2}-\d{4}-\d{2}-\d{2}\.pdf")")));
  const std::string text = checked_pdf_text(res->body);
  // 1250000 cash + 250000 non-cash = Rp1.500.000. The shares are 1250000/1500000 ≈ 83% and 17%.
  // Amounts use dots as thousands separators.
  for (const char* expected : {"Bengkel Maju Jaya", "Laporan Transaksi", "1 Mar 2027 – 31 Mar 2027", "Halaman 1 dari 1",
                               "Rp1.500.000", "Rp1.250.000 (83%)", "Rp250.000 (17%)", "Ρίνα (Kasir) \\ Marlina",
                               "Per karyawan", "Kasir"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

// The kasbon and payroll exports: the figures and rows of the same report as
// JSON, under the file name the client accepts.
TEST(Reports, KasbonAndPayrollExportsCarryTheReportsFiguresAndRows) {
  ReportServer server;
  const std::string budi = server.employee("Budi Santoso");
  server.advance(budi, "partially_paid", 600000,
                 {{"advance_disbursement", 1000000, "2027-03-02T03:00:00.000Z"},
                  {"manual_payment", 400000, "2027-03-09T03:00:00.000Z"}});
  // Brackets, a backslash and Greek letters are written as given.
  server.scalar("UPDATE employees SET name = 'Μπούντι (Budi) \\ Santoso' WHERE id = ? RETURNING id", {budi});
  const std::string owner = server.sign_in("owner@wirasta.test");
  std::string paid_range;
  const json periods = json_of(server.get("/api/payroll/periods", owner))["periods"];
  for (const json& period : periods) {
    // As in the payroll test, the last paid period in the list supplies the range.
    if (period["status"] == "paid") paid_range = "from=" + period["from"].get<std::string>() + "&to=" + period["to"].get<std::string>();
  }
  ASSERT_FALSE(paid_range.empty());

  struct Case {
    std::string kind, range, file_kind, title;
    std::vector<std::pair<std::string, std::string>> figures;  // label, field of `totals` (Rupiah)
  };
  // Each kind's export is compared with its own JSON report: the title, the single-page footer,
  // the per-employee section, every listed total formatted as Rupiah, and every employee's display
  // name.
  for (const Case& c : std::vector<Case>{
           {"kasbon", "period=2027-03", "kasbon", "Laporan Kasbon",
            {{"Sisa utang", "outstanding"}, {"Pencairan", "disbursements"}, {"Pelunasan manual", "manualPayments"},
             {"Potong gaji", "payrollDeductions"}}},
           {"payroll", paid_range, "gaji", "Laporan Gaji",
            {{"Gaji netto", "net"}, {"Gaji kotor", "gross"}, {"Komisi", "commission"}, {"Bonus", "bonus"},
             {"Potongan kasbon", "kasbonDeduction"}, {"Potongan lain", "otherDeductions"}}}}) {
    SCOPED_TRACE(c.kind);
    const json report = server.report(owner, c.kind + "?" + c.range);
    auto res = server.get("/api/reports/" + c.kind + "/export?" + c.range + "&format=pdf", owner);
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(res->get_header_value("Content-Disposition"),
              "attachment; filename=\"laporan-" + c.file_kind + "-" + report["from"].get<std::string>() + "-" +
                  report["to"].get<std::string>() + ".pdf\"");
    const std::string text = checked_pdf_text(res->body);
    for (const std::string& expected : {std::string("Bengkel Maju Jaya"), c.title, std::string("Halaman 1 dari 1"),
                                        std::string("Per karyawan")}) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    for (const auto& [label, field] : c.figures) {
      // Each total is turned into text with format_rupiah and must appear somewhere in the PDF, as
      // must its label; where they appear is not checked.
      const std::string figure = format_rupiah(report["totals"][field].get<std::int64_t>());
      EXPECT_NE(text.find(label), std::string::npos) << label << "\n" << text;
      EXPECT_NE(text.find(figure), std::string::npos) << label << " " << figure << "\n" << text;
    }
    ASSERT_FALSE(report["employees"].empty());
    for (const json& employee : report["employees"]) {
      EXPECT_NE(text.find(employee["displayName"].get<std::string>()), std::string::npos) << employee.dump() << "\n" << text;
    }
  }
  // The figures of the kasbon month, as they must read.
  const std::string kasbon = checked_pdf_text(server.get("/api/reports/kasbon/export?period=2027-03", owner)->body);
  for (const char* expected : {"Rp1.000.000", "Rp400.000", "Rp600.000", "Μπούντι (Budi) \\ Santoso"}) {
    EXPECT_NE(kasbon.find(expected), std::string::npos) << expected << "\n" << kasbon;
  }
}

TEST(Reports, LongEmployeeTablesRunOverPagesWithTheirHeaderRepeated) {
  ReportServer server;
  const std::string branch =
      server.scalar("SELECT id FROM branches WHERE organization_id = ? LIMIT 1", {server.organization});
  // Adds 200 employees with zero-padded numbers, each with one record, even numbers late and odd
  // present, enough for at least four pages.
  for (int i = 0; i < 200; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Pegawai %03d", i);
    const std::string id = server.scalar(
        "INSERT INTO employees (id, organization_id, branch_id, name, created_at, updated_at)"
        " VALUES (lower(hex(randomblob(8))), ?, ?, ?, '2027-01-01', '2027-01-01') RETURNING id",
        {server.organization, branch, std::string(name)});
    server.attendance(id, "2027-03-01", i % 2 ? "present" : "late", 100, true, std::nullopt, std::nullopt);
  }
  const std::string owner = server.sign_in("owner@wirasta.test");
  auto res = server.get("/api/reports/attendance/export?period=2027-03", owner);
  ASSERT_EQ(res->status, 200) << res->body;
  const auto pages = pages_of(checked_pdf_text(res->body));
  ASSERT_GE(pages.size(), 4u);
  // Every page must repeat the title, "Halaman n dari N" with N the page count, and the table
  // header. The summary's "Hadir %" is checked only on the first page.
  const std::string of = " dari " + std::to_string(pages.size());
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE("page " + std::to_string(n + 1));
    EXPECT_NE(pages[n].find("Laporan Absensi"), std::string::npos);
    EXPECT_NE(pages[n].find("Halaman " + std::to_string(n + 1) + of), std::string::npos);
    EXPECT_NE(pages[n].find("Karyawan"), std::string::npos);
    EXPECT_NE(pages[n].find("Setengah hari"), std::string::npos);
  }
  EXPECT_NE(pages.front().find("Hadir %"), std::string::npos);
  std::string all;
  for (const auto& page : pages) all += page;
  // The first, a middle and the last employee must all appear once the pages are joined, so rows
  // from the start, middle and end of the table all reach the PDF.
  for (const char* name : {"Pegawai 000", "Pegawai 101", "Pegawai 199"}) {
    EXPECT_NE(all.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace wirasta::testing
