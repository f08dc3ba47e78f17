#!/usr/bin/env bash
# Monthly reports over a year of data, on top of the demo and its year of
# history: 200 more employees with a record on every day of the year
# (bench/attendance_year.sql), 300 counter payments a day
# (bench/transactions_year.sql), about 205 jobs a day shared by 200 more
# employees (bench/jobs_year.sql) and 5 000 advances with 20 000 ledger entries
# of 250 more (bench/kasbon_advances.sql), seeded into a database file the
# service made, never into the demo. GET /api/reports/{kind} of every kind for
# one month and for twelve months under wrk on loopback, with the rows each
# request adds up per millisecond (payroll: its periods, the paid ones read
# from their snapshot, the open ones computed); then the PDF export of a
# month of each kind with a per-employee table (200 rows and more run over
# several pages): ms per page and bytes per employee row. First, how long the
# service takes to start on an empty database with and without the demo.
# Prints the figures; asserts nothing.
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

# Start-up with the demo: from launch until /healthz answers.
startup_ms() {
  local begin total=0 runs=5 started
  for _ in $(seq "$runs"); do
    begin=$(date +%s%N)
    "$bin" --port "$port" --now "$now" --db :memory: "$@" 2>/dev/null &
    started=$!
    for _ in $(seq 1000); do curl -fsS "$base/healthz" >/dev/null 2>&1 && break; sleep 0.01; done
    total=$((total + $(date +%s%N) - begin))
    kill "$started"
    wait "$started" 2>/dev/null || true
  done
  echo $((total / runs / 1000000))
}
echo "start-up on an empty database (mean of 5): $(startup_ms) ms without the demo, $(startup_ms --seed-demo) ms with it"

db=$tmp/year.db
start_service --db "$db" --seed-demo
stop_service
for seed in attendance_year transactions_year jobs_year; do
  sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db" <"bench/$seed.sql"
done
# Its employees get ids of their own beside the jobs' bench employees.
sed 's/bench-emp-/bench-kasbon-emp-/g' bench/kasbon_advances.sql | sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db"
count() {
  case $1 in
    cash_advance_ledger) sqlite3 "$db" "SELECT count(*) FROM $1 WHERE substr(created_at, 1, 10) BETWEEN '$2' AND '$3'" ;;
    payroll_periods) sqlite3 "$db" "SELECT count(*) FROM $1 WHERE status <> 'cancelled' AND to_date >= '$2' AND from_date <= '$3'" ;;
    *) sqlite3 "$db" "SELECT count(*) FROM $1 WHERE local_date BETWEEN '$2' AND '$3'" ;;
  esac
}
start_service --db "$db"
owner=$(sign_in owner@wirasta.test)
auth=(-H "Authorization: Bearer $owner")

echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
declare -A rows
declare -A tables=([attendance]=attendance_records [transactions]=transactions [operational]=transactions
  [jobs]=jobs [kasbon]=cash_advance_ledger [payroll]=payroll_periods)
for kind in attendance transactions operational jobs kasbon payroll; do
  table=${tables[$kind]}
  rows[$kind-month]=$(count "$table" 2026-02-01 2026-02-28)
  rows[$kind-year]=$(count "$table" "$year_from" "$today")
  run "$kind-month" "/api/reports/$kind?period=2026-02" "${auth[@]}"
  run "$kind-year" "/api/reports/$kind?from=$year_from&to=$today" "${auth[@]}"
done
# Requests take the one database connection in turn, so 1/rate is the time
# each holds it. Rows are the kind's source rows of the range (operational:
# its takings; payroll: its periods).
for label in "${!rows[@]}"; do
  awk -v label="$label" -v r="$(cat "$tmp/$label.rps")" -v n="${rows[$label]}" \
    'BEGIN { printf "%-18s %8.2f ms per request, %7d rows, %8.0f rows aggregated per ms\n", label, 1000 / r, n, n * r / 1000 }'
done | sort

pdf=$tmp/report.pdf
runs=3
for kind in attendance jobs kasbon payroll; do
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do
    curl -fsS -o "$pdf" "${auth[@]}" "$base/api/reports/$kind/export?period=2026-02&format=pdf"
  done
  elapsed_ns=$(($(date +%s%N) - start))
  pages=$(qpdf --show-npages "$pdf")
  bytes=$(stat -c %s "$pdf")
  employees=$(curl -fsS "${auth[@]}" "$base/api/reports/$kind?period=2026-02" |
    python3 -c 'import json, sys; print(len(json.load(sys.stdin)["report"].get("employees") or []))')
  awk -v kind="$kind" -v ns="$elapsed_ns" -v runs="$runs" -v pages="$pages" -v bytes="$bytes" -v n="$employees" \
    'BEGIN { ms = ns / 1e6 / runs; printf "%-10s PDF: %4d employee rows, %3d pages, %7d bytes; %7.1f ms per export, %6.2f ms per page, %4.0f bytes per employee row\n", kind, n, pages, bytes, ms, ms / pages, bytes / (n > 0 ? n : 1) }'
done
