#!/usr/bin/env bash
# Monthly reports over a year of data: 200 more employees with a record on
# every day of the year (bench/attendance_year.sql) and 300 counter payments a
# day (bench/transactions_year.sql), seeded into a database file the service
# made, never into the demo. GET /api/reports/{kind} for one month and for
# twelve months under wrk on loopback, with the rows each request adds up per
# millisecond; then the PDF export of a month's attendance (the 200-row
# employee table runs over several pages): ms per page and bytes per employee
# row. Prints the figures; asserts nothing.
#
#   bench/reports.sh [seconds] [connections]
# Uses build/release/service/wirasta-service (scripts/build.sh release), or
# the binary named by WIRASTA_SERVICE_BIN.
set -euo pipefail
cd "$(dirname "$0")/.."
# Monday 10:00 in Jakarta.
now=2026-03-16T03:00:00.000Z
today=2026-03-16
year_from=2025-03-17
source bench/service_bench.sh
command -v qpdf >/dev/null || { echo "bench: qpdf is missing (apt-get install qpdf)" >&2; exit 1; }

db=$tmp/year.db
start_service --db "$db" --seed-demo
stop_service
for seed in attendance_year transactions_year; do
  sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db" <"bench/$seed.sql"
done
count() { sqlite3 "$db" "SELECT count(*) FROM $1 WHERE local_date BETWEEN '$2' AND '$3'"; }
start_service --db "$db"
owner=$(sign_in owner@wirasta.test)
auth=(-H "Authorization: Bearer $owner")

echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
declare -A rows
for kind in attendance transactions operational; do
  table=attendance_records
  [[ $kind == attendance ]] || table=transactions
  rows[$kind-month]=$(count "$table" 2026-02-01 2026-02-28)
  rows[$kind-year]=$(count "$table" "$year_from" "$today")
  run "$kind-month" "/api/reports/$kind?period=2026-02" "${auth[@]}"
  run "$kind-year" "/api/reports/$kind?from=$year_from&to=$today" "${auth[@]}"
done
# Requests take the one database connection in turn, so 1/rate is the time
# each holds it.
for label in "${!rows[@]}"; do
  awk -v label="$label" -v r="$(cat "$tmp/$label.rps")" -v n="${rows[$label]}" \
    'BEGIN { printf "%-18s %8.2f ms per request, %7d rows, %8.0f rows aggregated per ms\n", label, 1000 / r, n, n * r / 1000 }'
done | sort

pdf=$tmp/report.pdf
runs=5
start=$(date +%s%N)
for _ in $(seq "$runs"); do
  curl -fsS -o "$pdf" "${auth[@]}" "$base/api/reports/attendance/export?period=2026-02&format=pdf"
done
elapsed_ns=$(($(date +%s%N) - start))
pages=$(qpdf --show-npages "$pdf")
bytes=$(stat -c %s "$pdf")
employees=$(sqlite3 "$db" "SELECT count(DISTINCT employee_id) FROM attendance_records WHERE local_date BETWEEN '2026-02-01' AND '2026-02-28'")
awk -v ns="$elapsed_ns" -v runs="$runs" -v pages="$pages" -v bytes="$bytes" -v n="$employees" \
  'BEGIN { ms = ns / 1e6 / runs; printf "attendance PDF: %d employee rows, %d pages, %d bytes; %.1f ms per export, %.2f ms per page, %.0f bytes per employee row\n", n, pages, bytes, ms, ms / pages, bytes / n }'
