/*
 * Builds the attendance report's per-employee rows and organization totals from one grouped query
 * over the range's attendance records, joined to employees for the name and role. Optional filters
 * narrow the WHERE clause. The per-employee counts are summed into the totals, and the remaining
 * and percentage figures are derived from those sums.
 */
#include <cmath>

#include "domain/reports/report_sources.h"

namespace wirasta {

// Per employee: records by status; meal days; clock-ins left open on a day
// before today; scores; minutes between clock-in and clock-out of closed days.
KindFigures attendance_figures(Database& db, const ReportQuery& query) {
  // Each filter adds its condition only when its value is set, so an unset filter leaves the query
  // unnarrowed.
  SqlFilter filter;
  filter.add("r.employee_id = ?", query.filters.employee_id);
  filter.add("r.branch_id = ?", query.filters.branch_id);
  filter.add("e.role_id = ?", query.filters.role_id);
  filter.add("r.status = ?", query.filters.attendance_status);
  // Worked minutes come from whole-second timestamps. Clocked in at 08:00 and out at 16:30 gives
  // 30600 s, or 510 minutes. A clock-out before the clock-in counts 0, and only days with both
  // times count.
  const std::string sql =
      "SELECT r.employee_id, e.name, COUNT(*), SUM(r.status = 'present'), SUM(r.status = 'late'),"
      " SUM(r.status = 'half_day'), SUM(r.status = 'absent'), SUM(r.meal_eligible),"
      " SUM(r.clock_in_at IS NOT NULL AND r.clock_out_at IS NULL AND r.local_date < ?), SUM(r.score),"
      " SUM(CASE WHEN r.clock_in_at IS NOT NULL AND r.clock_out_at IS NOT NULL"
      "  THEN MAX(0, (strftime('%s', r.clock_out_at) - strftime('%s', r.clock_in_at)) / 60) ELSE 0 END)"
      " FROM attendance_records r JOIN employees e ON e.id = r.employee_id"
      " WHERE r.organization_id = ? AND r.local_date >= ? AND r.local_date <= ?" +
      filter.sql + " GROUP BY r.employee_id ORDER BY e.name, r.employee_id";

  KindFigures figures;
  std::int64_t total = 0, present = 0, late = 0, half_day = 0, absent = 0, meal = 0, open = 0, score = 0, minutes = 0;
  // The parameters follow the placeholders' order: today, for the open clock-in test in the SELECT
  // list, comes before the organization and the range.
  for (const Row& row : db.query(sql, filter.after({query.today, query.organization_id, query.from, query.to}))) {
    const std::int64_t count = row.integer(2);
    figures.employees.push_back({{"employeeId", row.text(0)},
                                 {"displayName", row.text(1)},
                                 {"present", row.integer(3)},
                                 {"late", row.integer(4)},
                                 {"halfDay", row.integer(5)},
                                 {"absent", row.integer(6)},
                                 {"total", count}});
    total += count;
    present += row.integer(3);
    late += row.integer(4);
    half_day += row.integer(5);
    absent += row.integer(6);
    meal += row.integer(7);
    open += row.integer(8);
    score += row.integer(9);
    minutes += row.integer(10);
  }
  // Attended counts late and half days along with present. With 20 records (12 present, 3 late, 1
  // half day, 2 absent), presentPercent is 80 and other is 2. No records gives 0 instead of
  // dividing by zero.
  const std::int64_t attended = present + late + half_day;
  figures.totals = {{"present", present},
                    {"late", late},
                    {"halfDay", half_day},
                    {"absent", absent},
                    {"other", total - attended - absent},
                    {"total", total},
                    {"presentPercent", total == 0 ? 0 : std::llround(100.0 * attended / total)},
                    {"mealEligible", meal},
                    {"missingCheckouts", open},
                    {"scoreSum", score},
                    {"workingMinutes", minutes}};
  return figures;
}

}  // namespace wirasta
