# Sourced by the service benches. Needs $base, $connections, $seconds and $tmp.
# run <label> <path> [wrk options]: prints "<label> <req/s> <p50> <p99>" and
# keeps the rate in $tmp/<label>.rps for the shares printed afterwards.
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
