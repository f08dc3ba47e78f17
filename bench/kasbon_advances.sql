-- 250 extra employees of the demo business, each with 20 paid-out advances
-- (5 000) spread over the year before :today, each advance with its pay-out
-- and three cash repayments (20 000 ledger entries) and Rp100.000 left, so one
-- employee's whole balance is Rp2.000.000 over 20 advances.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250)
INSERT INTO employees (id, organization_id, branch_id, name, status, attendance_required, role_id, created_at, updated_at)
SELECT 'bench-emp-' || i, o.id, b.id, 'Bench Karyawan ' || i, 'active', 1,
       (SELECT id FROM roles WHERE organization_id = o.id AND slug = 'mechanic'),
       '2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z'
FROM n JOIN organizations o ON o.name = 'Bengkel Maju Jaya'
JOIN branches b ON b.organization_id = o.id AND b.name = 'Bengkel Maju Jaya Jakarta';

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999)
INSERT INTO cash_advances (id, organization_id, employee_id, branch_id, status, requested_amount, remaining_amount,
                           reason, local_date, created_at, updated_at, disbursed_at)
SELECT 'bench-adv-' || i, e.organization_id, e.id, e.branch_id, 'partially_paid', 400000, 100000,
       'Keperluan keluarga ' || i,
       date(:today, '-' || (i % 365) || ' days'),
       strftime('%Y-%m-%dT%H:%M:%f', :today, '-' || (i % 365) || ' days', '+' || (i % 600) || ' seconds') || 'Z',
       strftime('%Y-%m-%dT%H:%M:%f', :today) || 'Z',
       strftime('%Y-%m-%dT%H:%M:%f', :today, '-400 days', '+' || i || ' seconds') || 'Z'
FROM n JOIN employees e ON e.id = 'bench-emp-' || (i / 20 + 1);

INSERT INTO cash_advance_ledger (id, advance_id, type, amount, created_at)
SELECT a.id || '-' || k.n, a.id, CASE k.n WHEN 0 THEN 'advance_disbursement' ELSE 'manual_payment' END,
       CASE k.n WHEN 0 THEN 400000 ELSE 100000 END, a.created_at
FROM cash_advances a JOIN (SELECT 0 AS n UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) k
WHERE a.id LIKE 'bench-adv-%'
ORDER BY a.id, k.n;
