#!/usr/bin/env bash
# Payroll over a year of 200 extra employees on a daily wage (a record every
# day, 3 jobs a day, bench/payroll_year.sql into a database file the service
# made, never into the demo): GET /api/payroll/periods/{last month}?include=items
# (every line with its days), GET /api/payroll/me of an employee with 12
# months of lines, each against the static GET /healthz under wrk on
# loopback, with the answer's bytes and the time per line; then one mark paid
# of last month (all lines computed, kept and booked). The service's CPU time
# per request is printed beside the rates: on a shared machine it moves less
# than the rates do. Prints the figures; asserts nothing.
#
#   bench/payroll.sh [seconds] [connections]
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
sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db" <bench/payroll_year.sql
start_service --db "$db"
owner=$(sign_in owner@wirasta.test)
budi=$(sign_in karyawan@wirasta.test)
auth=(-H "Authorization: Bearer $owner")
period=$(curl -fsS "${auth[@]}" "$base/api/payroll/periods" | python3 -c 'import json,sys; print(next(p["id"] for p in json.load(sys.stdin)["periods"] if p["period"] == "2026-02"))')
lines=$(curl -fsS "${auth[@]}" "$base/api/payroll/periods/$period?include=items" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["period"]["payrolls"]))')
items_bytes=$(curl -fsS "${auth[@]}" "$base/api/payroll/periods/$period?include=items" | wc -c)
me_bytes=$(curl -fsS -H "Authorization: Bearer $budi" "$base/api/payroll/me" | wc -c)

# CPU seconds (user + system) the service has used so far.
cpu_seconds() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f", ($14 + $15) / hz }' "/proc/$pid/stat"; }
# Runs the label under wrk and prints the service's CPU time per request.
run_with_cpu() {
  local label=$1 before
  before=$(cpu_seconds)
  run "$@"
  awk -v a="$before" -v b="$(cpu_seconds)" -v r="$(cat "$tmp/$label.rps")" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%-14s %.1f ms service CPU per request\n", "  " l, 1000 * (b - a) / (r * s) }'
}

echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores; $lines lines in 2026-02"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
run_with_cpu period-items "/api/payroll/periods/$period?include=items" "${auth[@]}"
run_with_cpu payroll-me /api/payroll/me -H "Authorization: Bearer $budi"
echo "period with items: $items_bytes bytes, $((items_bytes / lines)) bytes per line; /api/payroll/me: $me_bytes bytes"
for label in period-items payroll-me; do
  awk -v label="$label" -v h="$(cat "$tmp/healthz.rps")" -v r="$(cat "$tmp/$label.rps")" \
    'BEGIN { printf "%-13s serves %5.1f%% of the /healthz rate (healthz/%s = %.2fx)\n", label, 100 * r / h, label, h / r }'
done
awk -v r="$(cat "$tmp/period-items.rps")" -v n="$lines" 'BEGIN { printf "period with items: %.1f us per line\n", 1e6 / r / n }'

cpu_before=$(cpu_seconds)
start=$(date +%s%N)
status=$(curl -s -o /dev/null -w '%{http_code}' "${auth[@]}" -H 'Content-Type: application/json' -d '{}' "$base/api/payroll/periods/$period/paid")
elapsed=$((($(date +%s%N) - start) / 1000))
echo "mark paid: HTTP $status in $((elapsed / 1000)) ms, $((elapsed / lines)) us per line;" \
  "$(awk -v a="$cpu_before" -v b="$(cpu_seconds)" 'BEGIN { printf "%.0f", 1000 * (b - a) }') ms service CPU"
