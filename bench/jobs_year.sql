-- Bench-only data, never part of the demo: a year of jobs for 200 employees
-- (about 205 a day, ~75 000 rows) at the Jakarta branch, before the
-- service's today (:today, YYYY-MM-DD). 200 bench employees with a
-- percentage scheme join the business; every job is split between one of
-- them and, one in a hundred, Budi (the demo employee account) at 60/40,
-- so Budi's own list holds about 750 jobs, like any of the 200. One in fifty of the last month's
-- jobs waits for the cashier, one in forty is rejected. Run with the sqlite3
-- shell against a database the service has created and seeded, before the
-- service starts on it again (the demo's own jobs make way):
--   sqlite3 -cmd ".parameter set :today \"'2026-03-16'\"" FILE < bench/jobs_year.sql
BEGIN;
DELETE FROM jobs;
INSERT INTO employees (id, organization_id, branch_id, name, status, role_id, created_at, updated_at)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200),
  budi AS (SELECT organization_id, branch_id, role_id FROM employees WHERE name = 'Budi Santoso')
SELECT printf('bench-emp-%03d', i), budi.organization_id, budi.branch_id, printf('Mekanik Bench %03d', i), 'active',
  budi.role_id, '2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z'
FROM n, budi;
INSERT INTO pay_schemes (id, organization_id, employee_id, type, base_salary, company_share_percent, effective_from,
  effective_until, created_at, updated_at)
SELECT 'scheme-' || id, organization_id, id, 'percentage', 0, 50, '2025-01-01', NULL, created_at, created_at
FROM employees WHERE id LIKE 'bench-emp-%';
CREATE TEMP TABLE bench_jobs AS
WITH RECURSIVE day(back) AS (SELECT 1 UNION ALL SELECT back + 1 FROM day WHERE back < 365),
  seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 205)
SELECT printf('bench-job-%03d-%03d', day.back, seq.i) AS id, date(:today, printf('-%d days', day.back)) AS local_date,
  day.back AS back, seq.i AS i, abs(random()) % 100 AS dice
FROM day, seq;
INSERT INTO jobs (id, organization_id, branch_id, recorded_by_user_id, recorded_by_employee_id, description,
  gross_labor_amount, employee_share_amount, company_share_amount, status, local_date, receipt_number, receipt_date,
  rejection_reason, created_at, updated_at)
SELECT b.id, budi.organization_id, budi.branch_id, owner.user_id, NULL,
  CASE b.dice % 4 WHEN 0 THEN 'Ganti oli mesin' WHEN 1 THEN 'Servis berkala' WHEN 2 THEN 'Tune up' ELSE 'Spooring' END,
  100000, 50000, 50000,
  CASE WHEN b.back <= 30 AND b.dice < 2 THEN 'in_progress' WHEN b.dice < 4 THEN 'rejected' ELSE 'completed' END,
  b.local_date, CASE WHEN b.dice % 5 = 0 THEN printf('NT-%06d', b.back * 1000 + b.i) END,
  CASE WHEN b.dice % 5 = 0 THEN b.local_date END,
  CASE WHEN b.dice >= 2 AND b.dice < 4 THEN 'Nota tidak sesuai' END,
  strftime('%Y-%m-%dT', b.local_date) || printf('%02d:%02d:00.000Z', 1 + b.i / 25, b.i % 60),
  strftime('%Y-%m-%dT', b.local_date) || printf('%02d:%02d:00.000Z', 1 + b.i / 25, b.i % 60)
FROM bench_jobs b,
  (SELECT organization_id, branch_id FROM employees WHERE name = 'Budi Santoso') budi,
  (SELECT m.user_id FROM members m JOIN roles r ON r.id = m.role_id
   WHERE r.slug = 'admin' AND m.organization_id = (SELECT organization_id FROM employees WHERE name = 'Budi Santoso')) owner;
INSERT INTO job_assignments (id, job_id, position, employee_id, allocation_percent, allocated_amount, compensation_type,
  company_share_percent, share_rate_id, share_rate_name, employee_share_amount)
SELECT b.id || '-a', b.id, 0, printf('bench-emp-%03d', 1 + (b.back * 205 + b.i) % 200),
  CASE WHEN b.i % 100 = 0 THEN 60 ELSE 100 END, CASE WHEN b.i % 100 = 0 THEN 60000 ELSE 100000 END, 'percentage', 50,
  NULL, NULL, CASE WHEN b.i % 100 = 0 THEN 30000 ELSE 50000 END
FROM bench_jobs b;
INSERT INTO job_assignments (id, job_id, position, employee_id, allocation_percent, allocated_amount, compensation_type,
  company_share_percent, share_rate_id, share_rate_name, employee_share_amount)
SELECT b.id || '-b', b.id, 1, budi.id, 40, 40000, 'fixed', 100, NULL, NULL, 0
FROM bench_jobs b, (SELECT id FROM employees WHERE name = 'Budi Santoso') budi
WHERE b.i % 100 = 0;
DROP TABLE bench_jobs;
COMMIT;
