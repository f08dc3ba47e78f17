# Sourced by the service benches, from the project root, with the bench's own
# arguments [seconds] [connections]. Sets $seconds, $connections, $bin (the
# release service, or WIRASTA_SERVICE_BIN), $port (WIRASTA_BENCH_PORT), $base
# and a scratch folder $tmp; on exit the service is stopped and $tmp removed.
#   start_service [options]  the service on $port (at $now when the bench
#                            sets it), up once /healthz answers
#   stop_service
#   sign_in <email>          prints the session token of a demo account
#   run <label> <path> [wrk options]
#                            prints "<label> <req/s> <p50> <p99>" and keeps
#                            the rate in $tmp/<label>.rps for the shares
#                            printed afterwards
seconds=${1:-10}
connections=${2:-16}
bin=${WIRASTA_SERVICE_BIN:-build/release/service/wirasta-service}
port=${WIRASTA_BENCH_PORT:-18799}
command -v wrk >/dev/null || { echo "bench: wrk is missing (apt-get install wrk)" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "bench: sqlite3 is missing (apt-get install sqlite3)" >&2; exit 1; }
[[ -x $bin ]] || { echo "bench: $bin not built; run scripts/build.sh release" >&2; exit 1; }

tmp=$(mktemp -d)
pid=
trap '[[ -z $pid ]] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }; rm -rf "$tmp"' EXIT
base=http://127.0.0.1:$port

start_service() {
  "$bin" --port "$port" ${now:+--now "$now"} "$@" 2>/dev/null &
  pid=$!
  for _ in $(seq 1 100); do curl -fsS "$base/healthz" >/dev/null 2>&1 && return; sleep 0.1; done
  echo "bench: the service did not start" >&2
  exit 1
}

stop_service() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

sign_in() {
  local got
  got=$(curl -fsS -D - -o /dev/null -H 'Content-Type: application/json' \
    -d '{"email":"'"$1"'","password":"'"${WIRASTA_DEMO_PASSWORD:-wirasta123}"'"}' \
    "$base/api/auth/sign-in/email" | tr -d '\r' | sed -n 's/^set-auth-token: //Ip')
  [[ -n $got ]] || { echo "bench: sign-in of $1 failed" >&2; exit 1; }
  echo "$got"
}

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
