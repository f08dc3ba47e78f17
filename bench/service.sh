#!/usr/bin/env bash
# Requests per second and p50/p99 latency of signed-in reads against the same
# server answering the static GET /healthz, under concurrent load from wrk on
# loopback: GET /api/me (token lookup, session, roles, permissions),
# GET /api/branches (every branch with its rule), GET /api/attendance/preview
# (one branch, its rule and a clock evaluation) and GET /api/roles (every role
# with its member count, rights and the catalogue). Prints the figures and
# each one's share of the /healthz rate; then the latency of /healthz and
# /api/me while 64 stalled and 64 idle connections are held open
# (bench/slow_clients.mjs). Asserts nothing.
#
#   bench/service.sh [seconds] [connections]
# Uses build/release/service/wirasta-service (scripts/build.sh release), or
# the binary named by WIRASTA_SERVICE_BIN.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/service_bench.sh

start_service --db :memory: --seed-demo
token=$(sign_in owner@wirasta.test)
curl -fsS -H "Authorization: Bearer $token" "$base/api/me" >/dev/null
branch=$(curl -fsS -H "Authorization: Bearer $token" "$base/api/branches" | grep -o '"id":"[0-9a-f]*"' | head -1 | cut -d'"' -f4)
[[ -n $branch ]] || { echo "bench: no branch in the demo data" >&2; exit 1; }

echo "wrk: 2 threads, $connections connections, ${seconds}s each, loopback, $(nproc) cores"
printf '%-14s %12s %10s %10s\n' endpoint 'requests/s' p50 p99
run healthz /healthz
auth=(-H "Authorization: Bearer $token")
run me /api/me "${auth[@]}"
run branches /api/branches "${auth[@]}"
run preview "/api/attendance/preview?branchId=$branch&latitude=-6.2146&longitude=106.9003&accuracyM=10" "${auth[@]}"
run roles /api/roles "${auth[@]}"
for label in me branches preview roles; do
  awk -v label="$label" -v h="$(cat "$tmp/healthz.rps")" -v r="$(cat "$tmp/$label.rps")" \
    'BEGIN { printf "%-9s serves %5.1f%% of the /healthz rate (healthz/%s = %.2fx)\n", label, 100 * r / h, label, h / r }'
done

echo
node bench/slow_clients.mjs "$base" "$token" 64 64 40
