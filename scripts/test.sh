#!/usr/bin/env bash
# Sets up, builds and runs every test: C++ (CTest), interface units (Vitest),
# browser end to end (Playwright + Chromium) and the desktop host under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh test

echo "== Release build (what the README's run command builds)"
scripts/build.sh release

echo "== C++ tests"
ctest --test-dir build/test --output-on-failure -j"$(nproc)"

echo "== Type check"
npx tsc -p tsconfig.json

echo "== Import rules"
npm run check-imports

echo "== Interface unit tests"
TZ=America/Los_Angeles npx vitest run

echo "== Phone-target interface build"
WIRASTA_TARGET_PLATFORM=android WIRASTA_API_ORIGIN=http://127.0.0.1:18787 \
  WIRASTA_UI_OUT=build/test-android/ui npx vite build --logLevel warn

echo "== Browser end to end"
npx playwright test -c e2e/playwright.config.ts

echo "== Desktop end to end"
e2e/desktop/run.sh
