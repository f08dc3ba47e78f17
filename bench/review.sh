#!/usr/bin/env bash
# The reviewers' reads and corrections over a year of records for 200 more
# employees (bench/attendance_year.sql: 73 000 records, the late and half
# days left for review), under concurrent load from wrk on loopback, beside
# the static GET /healthz of the same server:
#   review   GET /api/attendance/records?needsReview=1&limit=200 (the review list)
#   today    GET /api/attendance/records?from=D&to=D&limit=200 (the desk's "Semua")
#   history  GET /api/attendance/records?employeeId=…&limit=30 (an employee's days)
#   detail   GET /api/attendance/records/{id} (the record screen)
#   correct  POST /api/attendance/records/{id}/corrections (each request a new
#            score, so every one is a real change: snapshot, update,
#            adjustment and audit entry in one transaction)
# Corrections per second are also counted from the adjustments stored.
# Prints the figures; asserts nothing.
#
#   bench/review.sh [seconds] [connections]
# Uses build/release/service/wirasta-service (scripts/build.sh release), or
# the binary named by WIRASTA_SERVICE_BIN.
set -euo pipefail
cd "$(dirname "$0")/.."
now=2026-03-15T23:30:00.000Z
today=2026-03-16
source bench/service_bench.sh

# The service makes and seeds the database file, the year goes in with the
# sqlite3 shell, then the service runs on it.
db=$tmp/year.db
start_service --db "$db" --seed-demo
stop_service
sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db" <bench/attendance_year.sql
start_service --db "$db"
owner=$(sign_in owner@wirasta.test)
auth=(-H "Authorization: Bearer $owner")
records=$(sqlite3 "$db" "SELECT count(*) FROM attendance_records")
waiting=$(curl -fsS "${auth[@]}" "$base/api/attendance/records?needsReview=1&limit=1" | grep -o '"total":[0-9]*' | head -1)
record=bench-001-$(date -d "$today -1 day" +%F)

cat >"$tmp/correct.lua" <<LUA
-- Every request a score not sent just before it: thread 1 even, thread 2 odd.
local counter = 0
local parity = 0
local threads = 0
function setup(thread)
  thread:set("parity", threads)
  threads = threads + 1
end
function request()
  counter = counter + 1
  local score = (counter * 2 + parity) % 100
  local body = '{"reason":"Bench koreksi","score":' .. score .. '}'
  return wrk.format("POST", nil, {["Content-Type"] = "application/json", ["Authorization"] = "Bearer $owner"}, body)
end
LUA


echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores"
echo "a year x 200 employees: $records records, ${waiting#*:} waiting for review"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
run review "/api/attendance/records?needsReview=1&limit=200" "${auth[@]}"
run today "/api/attendance/records?from=$today&to=$today&limit=200" "${auth[@]}"
run history "/api/attendance/records?employeeId=bench-employee-001&limit=30" "${auth[@]}"
run detail "/api/attendance/records/$record" "${auth[@]}"
before=$(sqlite3 "$db" "SELECT count(*) FROM attendance_adjustments")
run correct "/api/attendance/records/$record/corrections" -s "$tmp/correct.lua"
after=$(sqlite3 "$db" "SELECT count(*) FROM attendance_adjustments")
for label in review today history detail correct; do
  awk -v label="$label" -v h="$(cat "$tmp/healthz.rps")" -v r="$(cat "$tmp/$label.rps")" \
    'BEGIN { printf "%-8s serves %5.1f%% of the /healthz rate (healthz/%s = %.2fx)\n", label, 100 * r / h, label, h / r }'
done
awk -v n="$((after - before))" -v s="$seconds" 'BEGIN { printf "corrections stored: %d in %ds = %.0f per second\n", n, s, n / s }'
