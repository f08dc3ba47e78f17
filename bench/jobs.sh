#!/usr/bin/env bash
# The jobs list over a year for 200 employees (~75 000 jobs, seeded by
# bench/jobs_year.sql into a database file the service made, never into the
# demo): the cashier's waiting list (GET /api/jobs?status=in_progress) and an
# employee's own list (Budi, about 750 of the year's jobs), limit 50 each,
# against the static GET /healthz under wrk on loopback; then POST /api/jobs
# from 8 concurrent clients (Budi's own jobs); then the bytes the jobs, their
# assignments and their indexes take per 1 000 jobs. Prints the figures;
# asserts nothing.
#
#   bench/jobs.sh [seconds] [connections]
# Uses build/release/service/wirasta-service (scripts/build.sh release), or
# the binary named by WIRASTA_SERVICE_BIN.
set -euo pipefail
cd "$(dirname "$0")/.."
# Monday 10:00 in Jakarta.
now=2026-03-16T03:00:00.000Z
today=2026-03-16
source bench/service_bench.sh

db=$tmp/year.db
start_service --db "$db" --seed-demo
stop_service
sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db" <bench/jobs_year.sql
jobs=$(sqlite3 "$db" "SELECT count(*) FROM jobs")
waiting=$(sqlite3 "$db" "SELECT count(*) FROM jobs WHERE status = 'in_progress'")
own=$(sqlite3 "$db" "SELECT count(*) FROM job_assignments a JOIN employees e ON e.id = a.employee_id WHERE e.name = 'Budi Santoso'")
start_service --db "$db"
cashier=$(sign_in kasir@wirasta.test)
budi=$(sign_in karyawan@wirasta.test)

echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores"
echo "$jobs jobs stored; $waiting waiting; $own of them Budi's"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
run waiting-list "/api/jobs?status=in_progress&limit=50" -H "Authorization: Bearer $cashier"
run own-list "/api/jobs?limit=50" -H "Authorization: Bearer $budi"
for label in waiting-list own-list; do
  awk -v label="$label" -v h="$(cat "$tmp/healthz.rps")" -v r="$(cat "$tmp/$label.rps")" \
    'BEGIN { printf "%-13s serves %5.1f%% of the /healthz rate (healthz/%s = %.2fx)\n", label, 100 * r / h, label, h / r }'
done

# Recording from 8 concurrent clients: every request a new job of Budi's own.
cat >"$tmp/record.lua" <<LUA
wrk.method = "POST"
wrk.body = '{"description":"Ganti oli mesin","grossLaborAmount":150000,"receiptNumber":"NT-1"}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Authorization"] = "Bearer $budi"
LUA
before=$(sqlite3 "$db" "SELECT count(*) FROM jobs")
echo
connections=8
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run record-8 /api/jobs -s "$tmp/record.lua"
stop_service
after=$(sqlite3 "$db" "SELECT count(*) FROM jobs")
echo "recorded $((after - before)) jobs from 8 clients"

# Pages of the jobs tables and their indexes, per 1 000 jobs.
bytes=$(sqlite3 "$db" "SELECT sum(pgsize) FROM dbstat WHERE name IN (SELECT name FROM sqlite_schema
  WHERE tbl_name IN ('jobs', 'job_assignments'))")
awk -v b="$bytes" -v n="$after" 'BEGIN { printf "storage: %d bytes for %d jobs with their assignments and indexes, %.0f bytes per 1 000 jobs\n", b, n, 1000 * b / n }'
