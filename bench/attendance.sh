#!/usr/bin/env bash
# Clock-in requests per second and p50/p99 latency with a 150 KB selfie,
# against the same server answering the static GET /healthz, under concurrent
# load from wrk on loopback. One employee can clock in once a day, so the
# first request is accepted and every later one goes the whole way (multipart
# read, JPEG check, checksum, catch-up, evaluation, write transaction) to
# answer 409 DUPLICATE_ATTEMPT; the stored selfie of the accepted one is the
# only write the others skip. Also GET /api/attendance/today and a records
# page. Then the same snapshot and a month of history (limit 500) over a year
# of records for 200 more employees, seeded by bench/attendance_year.sql into
# a database file the service made, never into the demo. Prints the figures;
# asserts nothing.
#
#   bench/attendance.sh [seconds] [connections]
# Uses build/release/service/wirasta-service (scripts/build.sh release), or
# the binary named by WIRASTA_SERVICE_BIN.
set -euo pipefail
cd "$(dirname "$0")/.."
# Monday 07:30 in Makassar: Budi's clock-in at the pin is on time.
now=2026-03-15T23:30:00.000Z
today=2026-03-16
source bench/service_bench.sh

start_service --db :memory: --seed-demo
token=$(sign_in karyawan@wirasta.test)

# A 150 KB "JPEG": the start and end markers around random bytes (the
# service checks the markers, not the picture).
{ printf '\xff\xd8\xff\xe0'; head -c 149994 /dev/urandom; printf '\xff\xd9'; } >"$tmp/selfie.jpg"
boundary=wirastabench
{
  for field in latitude:-5.1339 longitude:119.4881 accuracyM:10; do
    printf -- '--%s\r\nContent-Disposition: form-data; name="%s"\r\n\r\n%s\r\n' "$boundary" "${field%%:*}" "${field#*:}"
  done
  printf -- '--%s\r\nContent-Disposition: form-data; name="selfie"; filename="selfie.jpg"\r\nContent-Type: image/jpeg\r\n\r\n' "$boundary"
  cat "$tmp/selfie.jpg"
  printf '\r\n--%s--\r\n' "$boundary"
} >"$tmp/body"
cat >"$tmp/clock-in.lua" <<LUA
local f = io.open("$tmp/body", "rb")
wrk.method = "POST"
wrk.body = f:read("*all")
f:close()
wrk.headers["Content-Type"] = "multipart/form-data; boundary=$boundary"
wrk.headers["Authorization"] = "Bearer $token"
LUA
first=$(curl -sS -o /dev/null -w '%{http_code}' -H "Authorization: Bearer $token" \
  -H "Content-Type: multipart/form-data; boundary=$boundary" --data-binary @"$tmp/body" "$base/api/attendance/clock-in")
[[ $first == 200 ]] || { echo "bench: the first clock-in answered $first" >&2; exit 1; }


echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores; selfie $(stat -c %s "$tmp/selfie.jpg") bytes"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
run clock-in /api/attendance/clock-in -s "$tmp/clock-in.lua"
auth=(-H "Authorization: Bearer $token")
run today /api/attendance/today "${auth[@]}"
run records "/api/attendance/records?limit=30" "${auth[@]}"
for label in clock-in today records; do
  awk -v label="$label" -v h="$(cat "$tmp/healthz.rps")" -v r="$(cat "$tmp/$label.rps")" \
    'BEGIN { printf "%-9s serves %5.1f%% of the /healthz rate (healthz/%s = %.2fx)\n", label, 100 * r / h, label, h / r }'
done

# A year × 200 employees: the service creates and seeds a database file,
# stops, the bench rows go in with the sqlite3 shell, and it starts again on
# that file.
stop_service
db=$tmp/year.db
start_service --db "$db" --seed-demo
stop_service
sqlite3 -cmd ".parameter set :today \"'$today'\"" "$db" <bench/attendance_year.sql
seeded=$(sqlite3 "$db" "SELECT count(*) FROM attendance_records WHERE employee_id LIKE 'bench-employee-%'
  AND local_date BETWEEN date('$today', '-365 days') AND date('$today', '-1 days')")
[[ $seeded == 73000 ]] || { echo "bench: seeded $seeded records of the year, not 73000" >&2; exit 1; }
records=$(sqlite3 "$db" "SELECT count(*) FROM attendance_records")
start_service --db "$db"
token=$(sign_in karyawan@wirasta.test)
owner=$(sign_in owner@wirasta.test)
month="from=2026-02-01&to=2026-02-28&limit=500"
shown=$(curl -fsS -H "Authorization: Bearer $owner" "$base/api/attendance/records?$month" | grep -o '"total":[0-9]*' | head -1)
echo
echo "a year x 200 employees: $records records; February as the owner sees it: ${shown#*:} records, 500 a page"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
run today-year /api/attendance/today -H "Authorization: Bearer $token"
run records-year "/api/attendance/records?$month" -H "Authorization: Bearer $owner"
for label in today-year records-year; do
  awk -v label="$label" -v h="$(cat "$tmp/healthz.rps")" -v r="$(cat "$tmp/$label.rps")" \
    'BEGIN { printf "%-12s serves %5.1f%% of the /healthz rate (healthz/%s = %.2fx)\n", label, 100 * r / h, label, h / r }'
done
