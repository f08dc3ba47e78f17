#include <gtest/gtest.h>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Numbers 0..n-1 for INSERT … SELECT.
std::string counting_to(int n) {
  return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " + std::to_string(n) + ") ";
}

// 600 more staff (more than a page of any other range) at the demo's Jakarta branch, each with a record on two old
// days (before the days absences are generated for, which only reach back a
// few weeks): per ten of them six present, two late, one half day, one absent.
struct CrowdServer : TestServer {
  CrowdServer() {
    scalar("DELETE FROM attendance_records RETURNING 1");
    scalar(counting_to(600) +
               "INSERT INTO employees (id, organization_id, branch_id, name, status, created_at, updated_at)"
               " SELECT printf('crowd%04d', i), b.organization_id, b.id, printf('Karyawan %03d', i), 'active',"
               " '2020-01-01T00:00:00.000Z', '2020-01-01T00:00:00.000Z' FROM n, branches b"
               " WHERE b.name = 'Bengkel Maju Jaya Jakarta' RETURNING 1");
    for (const std::string day : {"2020-06-01", "2020-06-02"}) {
      scalar(
          "INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status,"
          " clock_in_at, clock_out_at, created_at, updated_at)"
          " SELECT e.id || ?, e.organization_id, e.id, e.branch_id, ?,"
          " CASE WHEN CAST(substr(e.id, 6) AS INTEGER) % 10 < 6 THEN 'present'"
          " WHEN CAST(substr(e.id, 6) AS INTEGER) % 10 < 8 THEN 'late'"
          " WHEN CAST(substr(e.id, 6) AS INTEGER) % 10 = 8 THEN 'half_day' ELSE 'absent' END,"
          " ? || 'T01:00:00.000Z', ? || 'T10:00:00.000Z', '2020-01-01T00:00:00.000Z', '2020-01-01T00:00:00.000Z'"
          " FROM employees e WHERE e.id LIKE 'crowd%' RETURNING 1",
          {day, day, day, day});
    }
  }
};

TEST(HomeLists, OneDayOfRecordsComesWholeOtherRangesKeepTheirPage) {
  CrowdServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  struct Case {
    std::string query;
    std::size_t records;
    int total, present, late, half_day;
  };
  const std::vector<Case> cases = {
      {"from=2020-06-01&to=2020-06-01&limit=5000", 600, 600, 360, 120, 60},
      {"from=2020-06-01&to=2020-06-01&limit=9999", 600, 600, 360, 120, 60},    // clamped to 5 000
      {"from=2020-06-01&to=2020-06-01&limit=200", 200, 600, 360, 120, 60},     // a page asked for stays a page
      {"from=2020-06-01&to=2020-06-01", 100, 600, 360, 120, 60},               // the default page is unchanged
      {"from=2020-06-01&to=2020-06-02&limit=5000", 500, 1200, 720, 240, 120},  // a range keeps its clamp
      {"to=2020-06-02&limit=5000", 500, 1200, 720, 240, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const json page = json_of(server.get("/api/attendance/records?" + c.query, owner));
    EXPECT_EQ(page["records"].size(), c.records);
    EXPECT_EQ(page["counts"]["total"], c.total);
    EXPECT_EQ(page["counts"]["present"], c.present);
    EXPECT_EQ(page["counts"]["late"], c.late);
    EXPECT_EQ(page["counts"]["halfDay"], c.half_day);
  }
  // Counts follow the rest of the filter too, not only the day.
  const json late = json_of(server.get("/api/attendance/records?from=2020-06-01&to=2020-06-01&status=late&limit=1", owner));
  EXPECT_EQ(late["records"].size(), 1u);
  EXPECT_EQ(late["counts"]["total"], 120);
  EXPECT_EQ(late["counts"]["present"], 0);
}

TEST(HomeLists, WaitingJobsAreCountedBeyondThePage) {
  TestServer server;
  server.scalar("DELETE FROM jobs RETURNING 1");
  // 73 waiting, and a few in other states that must not be counted.
  server.scalar(counting_to(80) +
                "INSERT INTO jobs (id, organization_id, branch_id, description, gross_labor_amount,"
                " employee_share_amount, company_share_amount, status, local_date, created_at, updated_at)"
                " SELECT printf('job%04d', i), b.organization_id, b.id, 'Servis berkala', 100000, 60000, 40000,"
                " CASE WHEN i < 73 THEN 'in_progress' ELSE 'accepted' END, date('2027-03-01', '-' || (i % 20) || ' days'),"
                " '2027-03-01T01:00:00.000Z', '2027-03-01T01:00:00.000Z' FROM n, branches b"
                " WHERE b.name = 'Bengkel Maju Jaya Jakarta' RETURNING 1");
  for (const std::string email : {"kasir@wirasta.test", "owner@wirasta.test"}) {
    SCOPED_TRACE(email);
    const json waiting = json_of(server.get("/api/jobs?status=in_progress&limit=50", server.sign_in(email)));
    EXPECT_EQ(waiting["jobs"].size(), 50u);
    EXPECT_EQ(waiting["counts"]["total"], 73);
  }
}

}  // namespace
}  // namespace wirasta::testing
