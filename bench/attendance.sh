#!/usr/bin/env bash
# Clock-in requests per second and p50/p99 latency with a 150 KB selfie,
# against the same server answering the static GET /healthz, under concurrent
# load from wrk on loopback. One employee can clock in once a day, so the
# first request is accepted and every later one goes the whole way (multipart
# read, JPEG check, checksum, catch-up, evaluation, write transaction) to
# answer 409 DUPLICATE_ATTEMPT; the stored selfie of the accepted one is the
# only write the others skip. Also GET /api/attendance/today and a records
# page. Prints the figures; asserts nothing.
#
#   bench/attendance.sh [seconds] [connections]
# Uses build/release/service/wirasta-service (scripts/build.sh release), or
# the binary named by WIRASTA_SERVICE_BIN.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
connections=${2:-16}
bin=${WIRASTA_SERVICE_BIN:-build/release/service/wirasta-service}
port=${WIRASTA_BENCH_PORT:-18798}
command -v wrk >/dev/null || { echo "bench: wrk is missing (apt-get install wrk)" >&2; exit 1; }
[[ -x $bin ]] || { echo "bench: $bin not built; run scripts/build.sh release" >&2; exit 1; }

# Monday 07:30 in Makassar: Budi's clock-in at the pin is on time.
"$bin" --port "$port" --db :memory: --seed-demo --now 2026-03-15T23:30:00.000Z 2>/dev/null &
pid=$!
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
base=http://127.0.0.1:$port
for _ in $(seq 1 100); do curl -fsS "$base/healthz" >/dev/null 2>&1 && break; sleep 0.1; done

token=$(curl -fsS -D - -o /dev/null -H 'Content-Type: application/json' \
  -d '{"email":"karyawan@wirasta.test","password":"'"${WIRASTA_DEMO_PASSWORD:-wirasta123}"'"}' \
  "$base/api/auth/sign-in/email" | tr -d '\r' | sed -n 's/^set-auth-token: //Ip')
[[ -n $token ]] || { echo "bench: sign-in failed" >&2; exit 1; }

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

# run <label> <path> [wrk options]: prints "<label> <req/s> <p50> <p99>"
run() {
  local label=$1 path=$2 out
  shift 2
  out=$(wrk -t2 -c"$connections" -d"${seconds}s" --latency "$@" "$base$path")
  local rps p50 p99
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  printf '%-14s %12s %10s %10s\n' "$label" "$rps" "$p50" "$p99"
  echo "$rps" >"$tmp/$label.rps"
}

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
