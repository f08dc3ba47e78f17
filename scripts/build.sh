#!/usr/bin/env bash
# Builds everything for one profile into build/<profile>:
#   release  the app as users get it (interface embedded), the service
#   test     as release, plus WebDriver automation in the host, the interface
#            pointed at the test service port, and the C++ tests
# CMake drives the interface build (Vite), the embed step, the host and the service.
set -euo pipefail
cd "$(dirname "$0")/.."
profile=${1:-release}
case $profile in
  release) args=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF) ;;
  # Line tables only (-g1): backtraces keep their files and lines, and the
  # compiler spends a fifth less time than on full debug information.
  test) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
              -DWIRASTA_AUTOMATION=ON -DWIRASTA_API_ORIGIN=http://127.0.0.1:18787) ;;
  dev) args=(-DCMAKE_BUILD_TYPE=Debug -DWIRASTA_DEV_SERVER=ON) ;;
  *) echo "unknown profile: $profile" >&2; exit 2 ;;
esac
cmake -S . -B "build/$profile" "${args[@]}" >/dev/null
cmake --build "build/$profile" -j"$(nproc)"
