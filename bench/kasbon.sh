#!/usr/bin/env bash
# Cash advances at scale: the demo business plus 5 000 paid-out advances with
# 20 000 ledger entries (bench/kasbon_advances.sql, into a database file the
# service made). GET /api/cash-advances with limit 200 (the list screen) and
# with employeeId + limit 1 (an employee's outstanding total), each against
# the static GET /healthz under wrk on loopback; then 200 employee-level
# payments one after another, each spread over one employee's 20 advances,
# timed with curl against as many /healthz calls timed the same way. Prints
# the figures; asserts nothing.
#
#   bench/kasbon.sh [seconds] [connections]
# Uses build/release/service/wirasta-service (scripts/build.sh release), or
# the binary named by WIRASTA_SERVICE_BIN.
set -euo pipefail
cd "$(dirname "$0")/.."
# Monday 10:00 in Jakarta.
now=2026-03-16T03:00:00.000Z
today=2026-03-16
source bench/service_bench.sh

db=$tmp/kasbon.db
start_service --db "$db" --seed-demo
stop_service
sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db" <bench/kasbon_advances.sql
advances=$(sqlite3 "$db" "SELECT count(*) FROM cash_advances")
entries=$(sqlite3 "$db" "SELECT count(*) FROM cash_advance_ledger")
start_service --db "$db"
owner=$(sign_in owner@wirasta.test)
auth=(-H "Authorization: Bearer $owner")

echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores; $advances advances, $entries ledger entries stored"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
{
  run healthz /healthz
  run list-200 "/api/cash-advances?limit=200" "${auth[@]}"
  run employee-1 "/api/cash-advances?employeeId=bench-emp-250&limit=1" "${auth[@]}"
} | tee "$tmp/wrk.txt"
# wrk writes latencies as 378.00us, 1.20ms or 1.05s.
awk 'function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
     $1 == "healthz" { h50 = ms($3); h99 = ms($4); next }
     { printf "%-13s p50 %.1fx and p99 %.1fx the /healthz ones; serves %.1f%% of its rate\n", $1, ms($3) / h50, ms($4) / h99, 100 * $2 / hr }' hr="$(cat "$tmp/healthz.rps")" "$tmp/wrk.txt"

# Each payment settles one employee's 20 balances of Rp100.000: 20 ledger
# entries, 20 status changes and 20 audit entries in one transaction.
payments=200
for i in $(seq 1 "$payments"); do
  curl -sS -o /dev/null -w '%{http_code} %{time_total}\n' "${auth[@]}" -H 'Content-Type: application/json' \
    -d '{"amount":2000000,"note":"Bench"}' "$base/api/cash-advances/employees/bench-emp-$i/payments"
done >"$tmp/payments.txt"
for _ in $(seq 1 "$payments"); do curl -sS -o /dev/null -w '200 %{time_total}\n' "$base/healthz"; done >"$tmp/healthz.txt"
refused=$(awk '$1 != "204"' "$tmp/payments.txt" | wc -l)
percentile() { awk '{print $2}' "$1" | sort -n | awk -v p="$2" '{a[NR] = $1} END { i = int(NR * p + 0.999); if (i < 1) i = 1; printf "%.2fms", a[i] * 1000 }'; }
echo
echo "curl, one after another: $payments employee payments over 20 advances each ($refused refused)"
printf '%-14s %10s %10s\n' request p50 p99
printf '%-14s %10s %10s\n' healthz "$(percentile "$tmp/healthz.txt" 0.5)" "$(percentile "$tmp/healthz.txt" 0.99)"
printf '%-14s %10s %10s\n' pay-20 "$(percentile "$tmp/payments.txt" 0.5)" "$(percentile "$tmp/payments.txt" 0.99)"
awk -v a="$(percentile "$tmp/payments.txt" 0.5)" -v b="$(percentile "$tmp/healthz.txt" 0.5)" \
  'BEGIN { printf "pay-20 p50 is %.1fx the /healthz p50\n", a / b }'
stop_service
paid=$(sqlite3 "$db" "SELECT count(*) FROM cash_advances WHERE id LIKE 'bench-adv-%' AND status = 'paid'")
mismatched=$(sqlite3 "$db" "SELECT count(*) FROM cash_advances a WHERE remaining_amount != (SELECT COALESCE(SUM(CASE WHEN type IN ('manual_payment', 'payroll_deduction') THEN -amount ELSE amount END), 0) FROM cash_advance_ledger WHERE advance_id = a.id)")
echo "advances paid by the run: $paid (expected $((payments * 20))); balances off their ledger: $mismatched (expected 0)"
