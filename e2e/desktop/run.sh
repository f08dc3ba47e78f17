#!/usr/bin/env bash
# Desktop end to end: the test build's host under Xvfb, driven through
# WebKitWebDriver, with a data folder of its own that starts empty, and the
# local development service with demo data on the test port.
set -euo pipefail
cd "$(dirname "$0")/../.."

binary=${WIRASTA_HOST_BINARY:-$PWD/build/test/shell/wirasta}
service=${WIRASTA_SERVICE_BINARY:-$PWD/build/test/service/wirasta-service}
service_port=18787
driver_port=${WIRASTA_WEBDRIVER_PORT:-14444}
[[ -x $binary ]] || { echo "desktop e2e: $binary is missing (run scripts/build.sh test)" >&2; exit 1; }

work=$(mktemp -d /tmp/wirasta-desktop-e2e.XXXXXX)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A free display number.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

if [[ -x $service ]]; then
  "$service" --port "$service_port" --db :memory: --seed-demo --password-cost minimum >"$work/service.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    curl -fsS "http://127.0.0.1:$service_port/healthz" >/dev/null 2>&1 && break
    sleep 0.1
  done
  export WIRASTA_SERVICE_URL=http://127.0.0.1:$service_port
fi

# The host inherits this environment from the driver: its per-user data
# folder lands under $work, fresh for this run.
env DISPLAY=":$display" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  WebKitWebDriver --port="$driver_port" >"$work/driver.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do
  curl -fsS "http://127.0.0.1:$driver_port/status" >/dev/null 2>&1 && break
  sleep 0.1
done

export WIRASTA_WEBDRIVER_URL=http://127.0.0.1:$driver_port WIRASTA_HOST_BINARY=$binary WIRASTA_DESKTOP_DATA=$work/data WIRASTA_DESKTOP_DISPLAY=:$display
status=0
node --test --test-concurrency=1 ${WIRASTA_DESKTOP_TESTS:-e2e/desktop/} || status=$?
if ((status)); then
  echo "== driver log" >&2; tail -n 40 "$work/driver.log" >&2 || true
fi
exit "$status"
