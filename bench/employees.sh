#!/usr/bin/env bash
# The employees list and one employee's detail against the static /healthz on
# the same server, under load from wrk on loopback: GET /api/employees with
# the demo's ~200 and with 5 000 employees (bench-only rows added with the
# sqlite3 shell), with the answer's size per 1 000 rows, and GET
# /api/employees/{id} for an employee with 24 pay scheme periods. Prints the
# figures and each one's share of the /healthz rate. Asserts nothing.
#
#   bench/employees.sh [seconds] [connections]
# Uses build/release/service/wirasta-service (scripts/build.sh release), or
# the binary named by WIRASTA_SERVICE_BIN.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/service_bench.sh
db=$tmp/bench.db

# add_employees <total>: bench-only employees up to <total> in the demo
# business, each with one open daily-wage period.
add_employees() {
  sqlite3 "$db" <<SQL
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - (SELECT COUNT(*) FROM employees)),
  org AS (SELECT e.organization_id, e.branch_id, e.role_id FROM employees e WHERE e.name = 'Budi Santoso')
INSERT INTO employees (id, organization_id, branch_id, name, status, role_id, phone, employee_code, created_at, updated_at)
SELECT printf('bench-%05d-%d', i, $1), org.organization_id, org.branch_id, printf('Karyawan Bench %05d', i), 'active',
  org.role_id, '0812-0000-0000', printf('BN-%d-%05d', $1, i), '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z'
FROM n, org;
INSERT INTO pay_schemes (id, organization_id, employee_id, type, base_salary, company_share_percent, effective_from,
  effective_until, created_at, updated_at)
SELECT 'scheme-' || e.id, e.organization_id, e.id, 'fixed', 100000, 0, '2026-01-01', NULL, e.created_at, e.created_at
FROM employees e WHERE e.id LIKE 'bench-%' AND NOT EXISTS (SELECT 1 FROM pay_schemes s WHERE s.employee_id = e.id);
COMMIT;
SQL
}

# Agus gets 24 monthly periods (two years of raises).
add_history() {
  sqlite3 "$db" <<'SQL'
BEGIN;
DELETE FROM pay_schemes WHERE employee_id = (SELECT id FROM employees WHERE name = 'Agus Setiawan');
WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < 23),
  agus AS (SELECT id, organization_id FROM employees WHERE name = 'Agus Setiawan')
INSERT INTO pay_schemes (id, organization_id, employee_id, type, base_salary, company_share_percent, effective_from,
  effective_until, created_at, updated_at)
SELECT printf('history-%02d', i), agus.organization_id, agus.id, 'hybrid', 60000 + 1000 * i, 60,
  date('2024-04-01', printf('+%d months', i)),
  CASE WHEN i = 23 THEN NULL ELSE date('2024-04-01', printf('+%d months', i + 1), '-1 day') END,
  '2024-04-01T00:00:00.000Z', '2024-04-01T00:00:00.000Z'
FROM m, agus;
COMMIT;
SQL
}

start_service --db "$db" --seed-demo
stop_service
add_employees 200
add_history
start_service --db "$db"
token=$(sign_in owner@wirasta.test)
auth=(-H "Authorization: Bearer $token")
agus=$(sqlite3 "$db" "SELECT id FROM employees WHERE name = 'Agus Setiawan'")

size() { curl -fsS "${auth[@]}" "$base$1" | wc -c; }
rows() { sqlite3 "$db" "SELECT COUNT(*) FROM employees WHERE organization_id = (SELECT organization_id FROM employees WHERE name = 'Budi Santoso')"; }

echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
n200=$(rows)
bytes200=$(size /api/employees)
run list-200 /api/employees "${auth[@]}"
run detail-24 "/api/employees/$agus" "${auth[@]}"
stop_service
add_employees 5000
start_service --db "$db"
n5000=$(rows)
bytes5000=$(size /api/employees)
run list-5000 /api/employees "${auth[@]}"

echo
for label in list-200 detail-24 list-5000; do
  awk -v label="$label" -v h="$(cat "$tmp/healthz.rps")" -v r="$(cat "$tmp/$label.rps")" \
    'BEGIN { printf "%-10s serves %5.1f%% of the /healthz rate (one answer every %.2f ms)\n", label, 100 * r / h, 1000 / r }'
done
awk -v n="$n200" -v b="$bytes200" 'BEGIN { printf "list of %d employees: %.1f KB, %.1f KB per 1 000 rows\n", n, b / 1024, b / 1024 / n * 1000 }'
awk -v n="$n5000" -v b="$bytes5000" 'BEGIN { printf "list of %d employees: %.1f KB, %.1f KB per 1 000 rows\n", n, b / 1024, b / 1024 / n * 1000 }'
