-- Bench-only data, never part of the demo: 200 more employees of the demo
-- business on a daily wage, each with a record on every day of the 365 days
-- before the service's today (:today), and 3 jobs a day shared between two of
-- them. Budi Santoso (karyawan@, whose own pay the bench reads) gets a record
-- on every day of that year the demo left empty and a large advance paid out
-- at its start, so each of his unpaid months has pay and deducts kasbon. Run with the sqlite3 shell against a database the service has created
-- and seeded, before the service starts on it again:
--   sqlite3 -cmd ".parameter set :today \"'2026-03-16'\"" FILE < bench/payroll_year.sql
BEGIN;
INSERT INTO employees (id, organization_id, branch_id, name, status, attendance_required, created_at, updated_at, hired_on)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200),
  home AS (SELECT organization_id, branch_id FROM employees WHERE name = 'Rina Marlina')
SELECT printf('bench-emp-%03d', i), organization_id, branch_id, printf('Karyawan Bench %03d', i), 'active', 1,
  '2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z', '2025-01-01'
FROM n, home;
INSERT INTO pay_schemes (id, organization_id, employee_id, type, base_salary, company_share_percent, effective_from,
  effective_until, created_at, updated_at)
SELECT 'bench-scheme-' || id, organization_id, id, 'fixed', 100000 + (abs(random()) % 50) * 1000, 40, '2025-01-01', NULL, '', ''
FROM employees WHERE id LIKE 'bench-emp-%';
INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status, clock_in_status, score,
  meal_eligible, meal_allowance_amount, clock_in_flags, clock_out_flags, created_at, updated_at)
WITH RECURSIVE day(back) AS (SELECT 1 UNION ALL SELECT back + 1 FROM day WHERE back < 365)
SELECT printf('bench-att-%s-%s', e.id, date(:today, printf('-%d days', back))), e.organization_id, e.id, e.branch_id,
  date(:today, printf('-%d days', back)),
  CASE abs(random()) % 10 WHEN 0 THEN 'late' WHEN 1 THEN 'half_day' WHEN 2 THEN 'absent' ELSE 'present' END,
  'present', 100, 1, 15000, '["NORMAL"]', '[]', '', ''
FROM employees e, day WHERE e.id LIKE 'bench-emp-%';
INSERT INTO jobs (id, organization_id, branch_id, description, gross_labor_amount, employee_share_amount,
  company_share_amount, status, local_date, created_at, updated_at)
WITH RECURSIVE day(back) AS (SELECT 1 UNION ALL SELECT back + 1 FROM day WHERE back < 365),
  k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 3),
  home AS (SELECT organization_id, branch_id FROM employees WHERE name = 'Rina Marlina')
SELECT printf('bench-job-%d-%d', back, j), organization_id, branch_id, 'Servis bench', 200000, 120000, 80000, 'completed',
  date(:today, printf('-%d days', back)), '', ''
FROM day, k, home;
INSERT INTO job_assignments (id, job_id, position, employee_id, allocation_percent, allocated_amount, compensation_type,
  company_share_percent, employee_share_amount)
SELECT j.id || '-' || p.position, j.id, p.position,
  printf('bench-emp-%03d', 1 + (j.rowid * 3 + p.position * 7) % 200), 50, 100000, 'fixed', 40, 60000
FROM jobs j, (SELECT 0 AS position UNION ALL SELECT 1) p WHERE j.id LIKE 'bench-job-%';
INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status, clock_in_status, score,
  meal_eligible, meal_allowance_amount, clock_in_flags, clock_out_flags, created_at, updated_at)
WITH RECURSIVE day(back) AS (SELECT 1 UNION ALL SELECT back + 1 FROM day WHERE back < 365)
SELECT printf('bench-att-budi-%s', date(:today, printf('-%d days', back))), e.organization_id, e.id, e.branch_id,
  date(:today, printf('-%d days', back)), 'present', 'present', 100, 1, 15000, '["NORMAL"]', '[]', '', ''
FROM employees e, day WHERE e.name = 'Budi Santoso'
  AND NOT EXISTS (SELECT 1 FROM attendance_records a WHERE a.employee_id = e.id
                  AND a.local_date = date(:today, printf('-%d days', back)));
INSERT INTO cash_advances (id, organization_id, employee_id, branch_id, status, requested_amount, remaining_amount,
  reason, local_date, disbursed_at, created_at, updated_at)
SELECT 'bench-advance-budi', organization_id, id, branch_id, 'disbursed', 50000000, 50000000, 'Bench',
  date(:today, '-365 days'), date(:today, '-365 days') || 'T03:00:00.000Z', '', ''
FROM employees WHERE name = 'Budi Santoso';
INSERT INTO cash_advance_ledger (id, advance_id, type, amount, created_at)
VALUES ('bench-advance-budi-out', 'bench-advance-budi', 'advance_disbursement', 50000000,
  date(:today, '-365 days') || 'T03:00:00.000Z');
COMMIT;
