-- Bench-only data, never part of the demo: 100 000 audit entries of the demo
-- business spread over the 365 days up to the service's today (:today,
-- YYYY-MM-DD, Asia/Jakarta), by the owner, in the mix of actions a busy
-- business writes. Run with the sqlite3 shell against a database the service
-- has created and seeded, before the service starts on it again:
--   sqlite3 -cmd ".parameter set :today \"'2026-03-16'\"" FILE < bench/audit_year.sql
BEGIN;
INSERT INTO audit_logs (id, organization_id, actor_user_id, action, entity_type, entity_id, reason, before_json,
  after_json, metadata_json, local_date, created_at)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000),
  business AS (
    SELECT o.id AS organization_id, m.user_id AS owner FROM organizations o
    JOIN members m ON m.organization_id = o.id JOIN roles r ON r.id = m.role_id AND r.slug = 'admin'
    WHERE o.name = 'Bengkel Maju Jaya'),
  rolled AS MATERIALIZED (
    SELECT i, abs(random()) % 100 AS dice, (i - 1) % 365 AS back, abs(random()) % 600 AS minute FROM n),
  decided AS (
    SELECT i, back, minute,
      CASE WHEN dice < 40 THEN 'attendance.generate_absents' WHEN dice < 60 THEN 'cash_advance.approve'
           WHEN dice < 75 THEN 'job.update' WHEN dice < 85 THEN 'payroll.calculate'
           WHEN dice < 95 THEN 'settings.update' ELSE 'attendance.correct' END AS action
    FROM rolled)
SELECT printf('bench-audit-%06d', i), business.organization_id, business.owner, action,
  substr(action, 1, instr(action, '.') - 1), printf('bench-entity-%d', i % 500),
  CASE WHEN action = 'attendance.correct' THEN 'Koreksi dari bench' END,
  '{"status":"late","score":75}', '{"status":"present","score":100}', NULL,
  date(:today, printf('-%d days', back)),
  strftime('%Y-%m-%dT%H:%M:%S.000Z', date(:today, printf('-%d days', back)), '+1 hours', printf('+%d minutes', minute))
FROM decided, business;
COMMIT;
