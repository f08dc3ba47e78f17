-- Bench-only data, never part of the demo: 200 more employees at Budi's
-- branch, each with a record on every one of the 365 days before the
-- service's today (:today, YYYY-MM-DD). Run with the sqlite3 shell against a
-- database the service has created and seeded, before the service starts on
-- it again:
--   sqlite3 -cmd ".parameter set :today \"'2026-03-16'\"" FILE < bench/attendance_year.sql
-- Mostly on time, some late, a few half days and absences; the late and
-- half-day ones are left for review.
BEGIN;
INSERT INTO employees (id, organization_id, user_id, branch_id, name, status, attendance_required, created_at, updated_at)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200),
  budi AS (SELECT organization_id, branch_id FROM employees WHERE name = 'Budi Santoso')
SELECT printf('bench-employee-%03d', i), budi.organization_id, NULL, budi.branch_id, printf('Karyawan Uji %03d', i),
  'active', 1, strftime('%Y-%m-%dT00:00:00.000Z', :today, '-400 days'), strftime('%Y-%m-%dT00:00:00.000Z', :today, '-400 days')
FROM n, budi;

INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status, clock_in_status,
  score, meal_eligible, meal_allowance_amount, clock_in_at, clock_in_device_at, clock_in_latitude, clock_in_longitude,
  clock_in_accuracy_m, clock_in_distance_m, clock_in_geofence_ok, clock_in_accuracy_ok, clock_in_flags,
  clock_out_at, clock_out_device_at, clock_out_latitude, clock_out_longitude, clock_out_accuracy_m,
  clock_out_distance_m, clock_out_geofence_ok, clock_out_accuracy_ok, clock_out_flags, needs_review,
  created_at, updated_at)
WITH RECURSIVE day(back) AS (SELECT 1 UNION ALL SELECT back + 1 FROM day WHERE back < 365),
  rolled AS (
    SELECT e.id AS employee_id, e.organization_id, e.branch_id, date(:today, printf('-%d days', day.back)) AS local_date,
      abs(random()) % 100 AS dice, abs(random()) % 120 AS minute
    FROM employees e, day WHERE e.id LIKE 'bench-employee-%'),
  decided AS (
    SELECT *,
      CASE WHEN dice < 80 THEN 'present' WHEN dice < 92 THEN 'late' WHEN dice < 96 THEN 'half_day' ELSE 'absent' END
        AS status,
      -- local 06:30–10:29 at UTC+8, as UTC
      strftime('%Y-%m-%dT%H:%M:%S.000Z', local_date, '-8 hours',
        printf('+%d minutes', 390 + CASE WHEN dice < 80 THEN minute / 2 WHEN dice < 92 THEN 91 + minute
                                          ELSE 211 + minute / 4 END)) AS clock_in_at,
      strftime('%Y-%m-%dT%H:%M:%S.000Z', local_date, '-8 hours', printf('+%d minutes', 17 * 60 + minute)) AS clock_out_at
    FROM rolled)
SELECT printf('bench-%s-%s', substr(employee_id, 16), local_date), organization_id, employee_id, branch_id, local_date,
  status, CASE WHEN status = 'absent' THEN NULL ELSE status END,
  CASE status WHEN 'present' THEN 100 WHEN 'late' THEN 75 WHEN 'half_day' THEN 50 ELSE 0 END,
  status IN ('present', 'late'), CASE WHEN status IN ('present', 'late') THEN 15000 ELSE 0 END,
  CASE WHEN status = 'absent' THEN NULL ELSE clock_in_at END, CASE WHEN status = 'absent' THEN NULL ELSE clock_in_at END,
  iif(status = 'absent', NULL, -5.1339), iif(status = 'absent', NULL, 119.4881), iif(status = 'absent', NULL, 10),
  iif(status = 'absent', NULL, 12), status <> 'absent', status <> 'absent',
  CASE WHEN status = 'absent' THEN '["ABSENT_GENERATED"]' ELSE '["NORMAL"]' END,
  CASE WHEN status = 'absent' THEN NULL ELSE clock_out_at END, CASE WHEN status = 'absent' THEN NULL ELSE clock_out_at END,
  iif(status = 'absent', NULL, -5.1339), iif(status = 'absent', NULL, 119.4881), iif(status = 'absent', NULL, 10),
  iif(status = 'absent', NULL, 12), iif(status = 'absent', NULL, 1), iif(status = 'absent', NULL, 1),
  CASE WHEN status = 'absent' THEN '[]' ELSE '["NORMAL"]' END,
  status IN ('late', 'half_day'),
  COALESCE(clock_in_at, local_date || 'T00:00:00.000Z'), COALESCE(clock_out_at, local_date || 'T00:00:00.000Z')
FROM decided;
COMMIT;
