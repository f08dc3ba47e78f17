#include <gtest/gtest.h>

#include <map>

#include "domain/demo/demo_seed.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// The demo started on Wednesday 2027-03-03 and Thursday 2027-03-04 at noon
// in Jakarta (Makassar is an hour ahead), after every planned arrival and job.
constexpr const char* kWednesday = "2027-03-03";
constexpr const char* kThursday = "2027-03-04";

struct DemoDayServer : TestServer {
  void start_at(const std::string& day) {
    std::lock_guard lock(app().db().mutex());
    app().clock().stop_at(*parse_instant(day + "T05:00:00.000Z"));
    seed_demo(app().db(), app().clock(), PasswordHasher::fastest(), kDemoPassword);
  }
  // Rows per day of each table the demo rolls forward.
  std::map<std::string, std::string> per_day() {
    std::map<std::string, std::string> days;
    for (const std::string table : {"attendance_records", "jobs", "transactions"}) {
      const std::string text = scalar("SELECT group_concat(d, ' ') FROM (SELECT local_date || ':' || COUNT(*) AS d FROM " +
                                      table + " GROUP BY local_date ORDER BY local_date)");
      days[table] = text;
    }
    return days;
  }
  int count(const std::string& sql) { return std::stoi(scalar(sql)); }
};

TEST(DemoDays, ARunAddsADayOnceAndTheNextDayAddsTheNext) {
  DemoDayServer server;
  server.start_at(kWednesday);
  const auto wednesday = server.per_day();
  server.start_at(kWednesday);
  EXPECT_EQ(server.per_day(), wednesday);  // twice on one day adds nothing

  // What the owner's home reads on that day.
  const std::string owner = server.sign_in("owner@wirasta.test");
  const json day = json_of(server.get(std::string("/api/attendance/records?from=") + kWednesday + "&to=" + kWednesday +
                                          "&limit=5000",
                                      owner));
  EXPECT_EQ(day["counts"], (json{{"total", 13}, {"present", 11}, {"late", 1}, {"halfDay", 1}}));
  std::map<std::string, std::string> statuses;
  for (const json& r : day["records"]) statuses[r["employeeDisplayName"]] = r["status"].get<std::string>() +
                                                                           (r["needsReview"].get<bool>() ? " review" : "");
  EXPECT_EQ(statuses["Agus Setiawan"], "late review");
  EXPECT_EQ(statuses["Wahyu Hidayat"], "half_day");
  EXPECT_EQ(statuses["Putri Ayu"], "present");         // need not clock in, but did
  EXPECT_EQ(statuses["Bambang Sutrisno"], "present");  // a partner, not staff
  EXPECT_EQ(statuses.count("Budi Santoso") + statuses.count("Hadi Kurniawan"), 0u);
  const json waiting = json_of(server.get("/api/jobs?status=in_progress&limit=50", server.sign_in("kasir@wirasta.test")));
  EXPECT_EQ(waiting["counts"]["total"], 3);
  const std::string budi = server.sign_in("karyawan@wirasta.test");
  const json own = json_of(server.get(std::string("/api/jobs?from=") + kWednesday + "&to=" + kWednesday + "&limit=5", budi));
  EXPECT_EQ(own["counts"]["total"], 2);
  // Takings on six of the last seven days (the shop is shut on Sundays).
  EXPECT_EQ(server.count("SELECT COUNT(DISTINCT local_date) FROM transactions WHERE local_date BETWEEN '2027-02-25' AND "
                         "'2027-03-03' AND status = 'posted'"),
            6);
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM transactions WHERE created_at > '2027-03-03T05:00:00.000Z'"), 0);

  // Thursday: Thursday's day comes; Wednesday's arrivals went home, its jobs
  // were accepted and its takings run to closing time; earlier days stay.
  const auto read = server.per_day();  // with the absences the reads above generated
  server.start_at(kThursday);
  const auto thursday = server.per_day();
  for (const std::string table : {"attendance_records", "jobs", "transactions"}) {
    SCOPED_TRACE(table);
    const std::string before = read.at(table);
    const std::string after = thursday.at(table);
    const std::string kept = before.substr(0, before.find(std::string(" ") + kWednesday));
    EXPECT_EQ(after.substr(0, kept.size()), kept);
    EXPECT_NE(after.find(std::string(kThursday) + ":"), std::string::npos);
  }
  EXPECT_NE(thursday.at("attendance_records").find(std::string(kThursday) + ":13"), std::string::npos);
  EXPECT_NE(thursday.at("jobs").find(std::string(kThursday) + ":3"), std::string::npos);
  EXPECT_EQ(server.count(std::string("SELECT COUNT(*) FROM attendance_records WHERE local_date = '") + kWednesday +
                         "' AND clock_in_at IS NOT NULL AND clock_out_at IS NULL"),
            0);
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM jobs WHERE status = 'in_progress'"), 3);
  EXPECT_GT(server.count("SELECT COUNT(*) FROM transactions WHERE local_date = '2027-03-03' AND created_at > "
                         "'2027-03-03T05:00:00.000Z'"),
            0);
  server.start_at(kThursday);
  EXPECT_EQ(server.per_day(), thursday);
}

// Someone's own record of the day is theirs: the demo neither adds another
// nor changes it, and a job someone took up stays as they left it.
TEST(DemoDays, PeoplesOwnRecordsAreLeftAlone) {
  DemoDayServer server;
  server.start_at(kWednesday);
  const std::string agus = "(SELECT id FROM employees WHERE name = 'Agus Setiawan')";
  server.scalar("DELETE FROM attendance_records WHERE employee_id = " + agus + " AND local_date = '2027-03-04' RETURNING 1");
  server.scalar("INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status,"
                " clock_in_at, created_at, updated_at) SELECT 'own-day', organization_id, id, branch_id, '2027-03-04',"
                " 'present', '2027-03-04T00:01:00.000Z', '2027-03-04T00:01:00.000Z', '2027-03-04T00:01:00.000Z'"
                " FROM employees WHERE id = " + agus + " RETURNING 1");
  const std::string rejected = server.scalar(
      "UPDATE jobs SET status = 'rejected', rejection_reason = 'Salah catat', updated_at = '2027-03-03T06:00:00.000Z'"
      " WHERE status = 'in_progress' AND description = 'Tune up' RETURNING id");
  ASSERT_FALSE(rejected.empty());
  server.start_at(kThursday);
  EXPECT_EQ(server.scalar("SELECT id || ' ' || status || ' ' || IFNULL(clock_out_at, '-') FROM attendance_records"
                          " WHERE employee_id = " + agus + " AND local_date = '2027-03-04'"),
            "own-day present -");
  EXPECT_EQ(server.scalar("SELECT status FROM jobs WHERE id = ?", {rejected}), "rejected");
}

}  // namespace
}  // namespace wirasta::testing
