#!/usr/bin/env bash
# Sets up, builds and opens the desktop app against the local development
# service with demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release

port=8787
service=build/release/service/wirasta-service
"$service" --port "$port" --seed-demo &
service_pid=$!
xvfb_pid=
cleanup() {
  kill "$service_pid" 2>/dev/null || true
  wait "$service_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT INT TERM

for _ in $(seq 1 100); do
  curl -fsS "http://127.0.0.1:$port/healthz" >/dev/null 2>&1 && break
  sleep 0.1
done

if [[ -z ${DISPLAY:-} ]]; then
  echo "run: no DISPLAY; starting a virtual screen on :99 (view it with a VNC or screenshot tool)" >&2
  Xvfb :99 -screen 0 1920x1080x24 -nolisten tcp &
  xvfb_pid=$!
  export DISPLAY=:99
  sleep 1
fi

build/release/shell/wirasta
