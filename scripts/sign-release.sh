#!/usr/bin/env bash
# Signs a release build of the host and writes the manifest the update
# endpoint serves:
#   scripts/sign-release.sh <secret-key-file> <artifact-url> [executable] [out-dir]
# The secret key is the release owner's minisign key (`minisign -G`); it is
# read from where the owner keeps it and never belongs in this repository.
# The matching public key file, as base64, is the `updatePublicKey` build
# setting:  base64 -w0 minisign.pub
# Writes <out-dir>/wirasta (the artifact), wirasta.minisig and latest.json
# (default out-dir: build/release/unduh), to be published under /unduh/.
# Release notes, if any, come from the NOTES environment variable.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: $0 <secret-key-file> <artifact-url> [executable] [out-dir]" >&2; exit 2; }
(($# >= 2)) || usage
secret_key=$1
url=$2
executable=${3:-build/release/shell/wirasta}
out=${4:-build/release/unduh}

[[ -f $secret_key ]] || { echo "sign-release: no secret key at $secret_key" >&2; exit 1; }
case $(realpath "$secret_key") in
  "$PWD"/*) echo "sign-release: keep the secret key outside the repository" >&2; exit 1 ;;
esac
[[ -x $executable ]] || { echo "sign-release: $executable is missing (run scripts/build.sh release)" >&2; exit 1; }
[[ $url == https://* ]] || { echo "sign-release: the artifact URL must be HTTPS" >&2; exit 1; }
command -v minisign >/dev/null || { echo "sign-release: minisign is not installed (scripts/setup.sh)" >&2; exit 1; }

version=$(node -p "require('./build-settings.json').version")
mkdir -p "$out"
cp "$executable" "$out/wirasta"
# The default (prehashed) signature; the host verifies it while downloading.
minisign -S -s "$secret_key" -m "$out/wirasta" -x "$out/wirasta.minisig" \
  -t "wirasta $version linux-x86_64"

VERSION=$version URL=$url SIGNATURE=$(base64 -w0 "$out/wirasta.minisig") node -e '
  const manifest = {
    version: process.env.VERSION,
    pub_date: new Date().toISOString().replace(/\.\d{3}Z$/, "Z"),
    platforms: { "linux-x86_64": { url: process.env.URL, signature: process.env.SIGNATURE } },
  };
  if (process.env.NOTES) manifest.notes = process.env.NOTES;
  process.stdout.write(JSON.stringify(manifest, null, 2) + "\n");
' >"$out/latest.json"
echo "sign-release: $out/latest.json for $version"
