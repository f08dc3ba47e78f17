#!/usr/bin/env bash
# The counter payments list over a year at 300 payments a day (~110 000 rows,
# seeded by bench/transactions_year.sql into a database file the service made,
# never into the demo): GET /api/transactions with limit 1 over the whole year
# and over one month (the summary is the work), and limit 50 for today, each
# against the static GET /healthz, under wrk on loopback; the cost of the
# summary per row it adds up; then POST /api/transactions from 8 concurrent
# clients and the numbers given twice (expected 0). Prints the figures;
# asserts nothing.
#
#   bench/transactions.sh [seconds] [connections]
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
sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db" <bench/transactions_year.sql
rows=$(sqlite3 "$db" "SELECT count(*) FROM transactions")
year_rows=$(sqlite3 "$db" "SELECT count(*) FROM transactions WHERE local_date BETWEEN date('$today', '-365 days') AND '$today'")
month_rows=$(sqlite3 "$db" "SELECT count(*) FROM transactions WHERE local_date BETWEEN '2026-02-01' AND '2026-02-28'")
start_service --db "$db"
owner=$(sign_in owner@wirasta.test)
cashier=$(sign_in kasir@wirasta.test)
auth=(-H "Authorization: Bearer $owner")


echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores; $rows payments stored"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
run year-limit1 "/api/transactions?from=$(date -d "$today -365 days" +%F)&to=$today&limit=1" "${auth[@]}"
run month-limit1 "/api/transactions?from=2026-02-01&to=2026-02-28&limit=1" "${auth[@]}"
run today-limit50 "/api/transactions?from=$today&to=$today&limit=50" "${auth[@]}"
for label in year-limit1 month-limit1 today-limit50; do
  awk -v label="$label" -v h="$(cat "$tmp/healthz.rps")" -v r="$(cat "$tmp/$label.rps")" \
    'BEGIN { printf "%-13s serves %5.1f%% of the /healthz rate (healthz/%s = %.2fx)\n", label, 100 * r / h, label, h / r }'
done
# Requests take the one database connection in turn, so 1/rate is the time
# each holds it; shared out over the rows its summary adds up.
awk -v r="$(cat "$tmp/year-limit1.rps")" -v n="$year_rows" \
  'BEGIN { printf "summary over a year: %d rows, %.3f us per summarised row\n", n, 1e6 / r / n }'
awk -v r="$(cat "$tmp/month-limit1.rps")" -v n="$month_rows" \
  'BEGIN { printf "summary over a month: %d rows, %.3f us per summarised row\n", n, 1e6 / r / n }'

# Recording from 8 concurrent clients: every request a new payment of today.
cat >"$tmp/record.lua" <<LUA
wrk.method = "POST"
wrk.body = '{"paymentType":"cash","amount":150000,"note":"Bench"}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Authorization"] = "Bearer $cashier"
LUA
before=$(sqlite3 "$db" "SELECT count(*) FROM transactions WHERE local_date = '$today'")
echo
connections=8
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run record-8 /api/transactions -s "$tmp/record.lua"
stop_service
made=$(( $(sqlite3 "$db" "SELECT count(*) FROM transactions WHERE local_date = '$today'") - before ))
duplicates=$(sqlite3 "$db" "SELECT count(*) FROM (SELECT number FROM transactions GROUP BY organization_id, number HAVING count(*) > 1)")
last=$(sqlite3 "$db" "SELECT last_value FROM transaction_sequences WHERE local_date = '$today'")
echo "recorded $made payments from 8 clients; duplicate numbers: $duplicates; today's last sequence $last"
