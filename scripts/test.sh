#!/usr/bin/env bash
# Sets up, builds and runs every test: C++ (CTest), interface units (Vitest),
# browser end to end (Playwright + Chromium) and the desktop host under Xvfb.
# Ends with the time each step took, also when one fails.
set -euo pipefail
cd "$(dirname "$0")/.."

step_times=()
running=
step() {
  running=$1
  local start=$SECONDS
  shift
  echo "== $running"
  "$@"
  step_times+=("$(printf '%5d s  %s' $((SECONDS - start)) "$running")")
  running=
}
report_times() {
  [[ -n $running ]] && step_times+=("$(printf '%7s  %s' failed "$running")")
  ((${#step_times[@]})) || return 0
  echo "== Step times"
  printf '%s\n' "${step_times[@]}"
}
trap report_times EXIT

step "Setup" scripts/setup.sh
step "Test build" scripts/build.sh test
step "Release build (what the README's run command builds)" scripts/build.sh release
step "C++ tests" ctest --test-dir build/test --output-on-failure -j"$(nproc)"
step "Type check" npx tsc -p tsconfig.json
step "Import rules" npm run check-imports
step "Interface unit tests" env TZ=America/Los_Angeles npx vitest run
step "Phone-target interface build" env WIRASTA_TARGET_PLATFORM=android WIRASTA_API_ORIGIN=http://127.0.0.1:18787 \
  WIRASTA_UI_OUT=build/test-android/ui npx vite build --logLevel warn
step "Browser end to end" npx playwright test -c e2e/playwright.config.ts
step "Desktop end to end" e2e/desktop/run.sh
