/*
 * Checks that running every migration over a database built with only the first one fills in rows
 * that predate the later migrations. The organization and two branches are inserted while the
 * schema is old. The full migration run must then give each branch the default attendance rule
 * with three scoring windows. It must also give the organization a system role "Mekanik" whose
 * permissions and modules equal those of the employee template in the catalogue.
 */
#include <gtest/gtest.h>

#include "db/migrations.h"
#include "domain/access/catalogue.h"

namespace wirasta::testing {
namespace {

// A database made before attendance rules and the mechanic role existed gets
// both when it is migrated: every branch the default rule, every organization
// a "Mekanik" role with the rights of "Karyawan".
TEST(Migrations, BranchesAndOrganizationsOfAnOlderSchemaGetRulesAndTheMechanicRole) {
  Database db(":memory:");
  Clock clock;
  // Applying only the front migration reproduces the older schema, so the inserted rows exist
  // before the later migrations run, and the second migrate call has to backfill them instead of
  // relying on organization creation.
  migrate(db, clock, {migrations().front()});
  db.exec(
      "INSERT INTO organizations (id, name, timezone, created_at, updated_at)"
      " VALUES ('o1', 'Lama', 'Asia/Jakarta', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z');"
      "INSERT INTO branches (id, organization_id, name, timezone, created_at, updated_at)"
      " VALUES ('b1', 'o1', 'Pusat', 'Asia/Jakarta', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z'),"
      "        ('b2', 'o1', 'Timur', 'Asia/Jayapura', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z');");
  migrate(db, clock);

  for (const char* branch : {"b1", "b2"}) {
    SCOPED_TRACE(branch);
    auto rule = db.query_one(
        "SELECT working_days, meal_allowance_amount, selfie_required, work_end_time FROM attendance_rules"
        " WHERE branch_id = ?",
        {std::string(branch)});
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->text(0), "[1,2,3,4,5,6]");
    EXPECT_EQ(rule->integer(1), 0);
    EXPECT_EQ(rule->integer(2), 1);
    EXPECT_EQ(rule->text(3), "17:00");
    std::string windows;
    for (const Row& w : db.query("SELECT start_time, end_time, status, score, meal_eligible FROM attendance_windows"
                                 " WHERE branch_id = ? ORDER BY position",
                                 {std::string(branch)})) {
      windows += w.text(0) + "-" + w.text(1) + " " + w.text(2) + " " + w.text(3) + " " + w.text(4) + ";";
    }
    // Windows are joined in position order as start-end status score meal, so a reordered or
    // missing window changes the string; the third window has meal_eligible 0, so a half day earns
    // no meal.
    EXPECT_EQ(windows, "06:00-08:00 present 100 1;08:01-10:00 late 75 1;10:01-13:00 half_day 50 0;");
  }

  // Returns one column of a role-linked table, sorted by the query itself, for the role that
  // matches slug, system flag and name all at once; if no role matches every condition the list is
  // empty and the comparison below fails.
  const auto keys = [&](const std::string& table, const std::string& column) {
    std::vector<std::string> out;
    for (const Row& r : db.query("SELECT x." + column + " FROM " + table +
                                 " x JOIN roles r ON r.id = x.role_id WHERE r.organization_id = 'o1' AND"
                                 " r.slug = 'mechanic' AND r.is_system = 1 AND r.name = 'Mekanik' ORDER BY 1")) {
      out.push_back(r.text(0));
    }
    return out;
  };
  // The slug assertion pins index 3 to the employee template, so a reordered catalogue fails here
  // rather than comparing against the wrong role; both lists are sorted to match the query's ORDER
  // BY 1.
  const RoleTemplate& employee = default_roles().at(3);
  ASSERT_EQ(employee.slug, "employee");
  auto permissions = employee.permissions;
  auto modules = employee.modules;
  std::sort(permissions.begin(), permissions.end());
  std::sort(modules.begin(), modules.end());
  EXPECT_EQ(keys("role_permissions", "permission_key"), permissions);
  EXPECT_EQ(keys("role_modules", "module_key"), modules);
}

}  // namespace
}  // namespace wirasta::testing
