#!/usr/bin/env bash
# Figures of the updater on a 100 MB artifact (SIZE_MB to change it), signed
# with a throwaway minisign key:
#  - verification throughput of the "Ed" (whole file) and "ED" (BLAKE2b-512
#    prehash) signature forms, MB/s;
#  - check + download + verify + atomic install from a loopback server
#    through the update commands, with the growth of peak resident memory
#    divided by the artifact's size (streaming keeps it far below 1).
# Uses the host's portable library from build/test (scripts/build.sh test,
# or `cmake --build build/test --target wirasta_shell_core`).
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${SIZE_MB:-100}
lib=build/test/shell/libwirasta_shell_core.a
[[ -f $lib ]] || { echo "bench: $lib is missing (cmake --build build/test --target wirasta_shell_core)" >&2; exit 1; }
command -v minisign >/dev/null || { echo "bench: minisign is missing (scripts/setup.sh)" >&2; exit 1; }

work=$(mktemp -d /tmp/wirasta-bench-update.XXXXXX)
server_pid=
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# shellcheck disable=SC2046
g++ -std=c++20 -O2 -Ishell -Ibuild/test/shell/generated bench/update_bench.cpp "$lib" \
  $(pkg-config --cflags --libs libsodium libcurl libbrotlienc libbrotlidec) -pthread -o "$work/update_bench"

head -c "$((size_mb * 1000 * 1000))" /dev/urandom >"$work/artifact"
minisign -G -W -p "$work/key.pub" -s "$work/key.sec" >/dev/null
minisign -S -s "$work/key.sec" -m "$work/artifact" -x "$work/prehashed.minisig" >/dev/null
minisign -S -l -s "$work/key.sec" -m "$work/artifact" -x "$work/legacy.minisig" >/dev/null
key=$(base64 -w0 "$work/key.pub")

echo "artifact: $size_mb MB"
"$work/update_bench" verify "$work/artifact" "$key" "$(base64 -w0 "$work/legacy.minisig")"
"$work/update_bench" verify "$work/artifact" "$key" "$(base64 -w0 "$work/prehashed.minisig")"

# A loopback server for the manifest and the artifact, from disk.
port=${WIRASTA_BENCH_PORT:-18798}
mkdir -p "$work/www/unduh" "$work/app"
ln "$work/artifact" "$work/www/unduh/wirasta"
cat >"$work/www/unduh/latest.json" <<JSON
{"version":"0.3.0","platforms":{"linux-x86_64":{"url":"http://127.0.0.1:$port/unduh/wirasta","signature":"$(base64 -w0 "$work/prehashed.minisig")"}}}
JSON
node -e '
  const http = require("node:http"), fs = require("node:fs"), path = require("node:path");
  const root = process.argv[1];
  http.createServer((req, res) => {
    const file = path.join(root, path.normalize(req.url));
    fs.stat(file, (error, info) => {
      if (error || !info.isFile()) return res.writeHead(404).end();
      res.writeHead(200, { "content-length": info.size });
      fs.createReadStream(file).pipe(res);
    });
  }).listen(Number(process.argv[2]), "127.0.0.1");
' "$work/www" "$port" &
server_pid=$!
for _ in $(seq 1 50); do curl -fs -o /dev/null "http://127.0.0.1:$port/unduh/latest.json" && break; sleep 0.1; done

printf '#!/bin/sh\necho 0.2.9\n' >"$work/app/wirasta"
chmod 755 "$work/app/wirasta"
"$work/update_bench" install "http://127.0.0.1:$port/unduh/latest.json" "$key" "$work/app/wirasta"
cmp -s "$work/app/wirasta" "$work/artifact" || { echo "bench: the installed file differs from the artifact" >&2; exit 1; }
