-- Bench-only data, never part of the demo: 300 counter payments on every one
-- of the 365 days before the service's today (:today, YYYY-MM-DD), recorded by
-- Rina at her branch, one in twenty voided. Run with the sqlite3 shell against
-- a database the service has created and seeded, before the service starts on
-- it again (the demo's own month of payments makes way for them):
--   sqlite3 -cmd ".parameter set :today \"'2026-03-16'\"" FILE < bench/transactions_year.sql
BEGIN;
DELETE FROM transactions;
DELETE FROM transaction_sequences;
INSERT INTO transactions (id, organization_id, branch_id, employee_id, recorded_by_user_id, number, status, amount,
  payment_type, note, local_date, void_reason, voided_at, created_at, updated_at)
WITH RECURSIVE day(back) AS (SELECT 1 UNION ALL SELECT back + 1 FROM day WHERE back < 365),
  seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 300),
  rina AS (SELECT organization_id, branch_id, id AS employee_id, user_id FROM employees WHERE name = 'Rina Marlina'),
  rolled AS (
    SELECT date(:today, printf('-%d days', day.back)) AS local_date, seq.i, abs(random()) % 100 AS dice
    FROM day, seq)
SELECT printf('bench-trx-%s-%04d', local_date, i), rina.organization_id, rina.branch_id, rina.employee_id, rina.user_id,
  printf('TRX-%s-%04d', replace(local_date, '-', ''), i),
  CASE WHEN dice < 5 THEN 'voided' ELSE 'posted' END,
  25000 + (abs(random()) % 700) * 5000,
  CASE WHEN dice < 55 THEN 'cash' WHEN dice < 90 THEN 'non_cash' ELSE 'deposit' END,
  CASE WHEN dice % 3 = 0 THEN 'Servis berkala' END,
  local_date,
  CASE WHEN dice < 5 THEN 'Salah input jumlah' END,
  CASE WHEN dice < 5 THEN strftime('%Y-%m-%dT09:00:00.000Z', local_date) END,
  strftime('%Y-%m-%dT', local_date) || printf('%02d:%02d:%02d.000Z', 1 + i / 30, (i * 2) % 60, i % 60),
  strftime('%Y-%m-%dT', local_date) || printf('%02d:%02d:%02d.000Z', 1 + i / 30, (i * 2) % 60, i % 60)
FROM rolled, rina;
INSERT INTO transaction_sequences (organization_id, local_date, last_value)
SELECT organization_id, local_date, COUNT(*) FROM transactions GROUP BY organization_id, local_date;
COMMIT;
