#!/usr/bin/env bash
# The audit list over 100 000 entries of one business (a year of a busy
# one): p50/p99 and requests per second of GET /api/audit-logs with its
# default range (the last 14 days, 50 a page) and filtered by one action,
# beside the static GET /healthz under the same load from wrk on loopback.
# The entries are seeded by bench/audit_year.sql into a database file the
# service made, never into the demo. Prints the figures; asserts nothing.
#
#   bench/audit.sh [seconds] [connections]
# Uses build/release/service/wirasta-service (scripts/build.sh release), or
# the binary named by WIRASTA_SERVICE_BIN.
set -euo pipefail
cd "$(dirname "$0")/.."
# Midday in Jakarta.
now=2026-03-16T05:00:00.000Z
today=2026-03-16
source bench/service_bench.sh

db=$tmp/audit.db
start_service --db "$db" --seed-demo
stop_service
sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db" <bench/audit_year.sql
seeded=$(sqlite3 "$db" "SELECT count(*) FROM audit_logs WHERE id LIKE 'bench-audit-%'")
[[ $seeded == 100000 ]] || { echo "bench: seeded $seeded audit entries, not 100000" >&2; exit 1; }
start_service --db "$db"
owner=$(curl -fsS -D - -o /dev/null -H 'Content-Type: application/json' \
  -d '{"email":"owner@wirasta.test","password":"'"${WIRASTA_DEMO_PASSWORD:-wirasta123}"'"}' \
  "$base/api/auth/sign-in/email" | tr -d '\r' | sed -n 's/^set-auth-token: //Ip')
[[ -n $owner ]] || { echo "bench: sign-in of the owner failed" >&2; exit 1; }
auth=(-H "Authorization: Bearer $owner")
count() { curl -fsS "${auth[@]}" "$base/api/audit-logs$1" | grep -o '"id":' | wc -l; }


in_range=$(sqlite3 "$db" "SELECT count(*) FROM audit_logs WHERE local_date >= date('$today', '-13 days')")
echo "$(sqlite3 "$db" 'SELECT count(*) FROM audit_logs') audit entries, $in_range in the default 14 days;" \
  "pages of $(count '') (default) and $(count '?action=attendance.correct') (one action)"
echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
run audit-default /api/audit-logs "${auth[@]}"
run audit-action "/api/audit-logs?action=attendance.correct" "${auth[@]}"
run audit-90d "/api/audit-logs?from=2025-12-17&to=$today&action=attendance.correct&limit=200" "${auth[@]}"
for label in audit-default audit-action audit-90d; do
  awk -v label="$label" -v h="$(cat "$tmp/healthz.rps")" -v r="$(cat "$tmp/$label.rps")" \
    'BEGIN { printf "%-13s serves %5.1f%% of the /healthz rate (healthz/%s = %.2fx)\n", label, 100 * r / h, label, h / r }'
done
