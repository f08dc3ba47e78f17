#!/usr/bin/env bash
# Figures of the desktop host, printed beside a bare WebKitGTK window that
# loads the same interface from disk (so the difference is what the host
# itself costs): release executable size, start to first paint of the
# interface under Xvfb (median of RUNS runs, each with a fresh data folder),
# start until the sign-in form's e-mail field takes typing, and resident
# memory of the program and its web processes after the first screen. For the
# host also the time its scheme handler took per request during start-up
# (WIRASTA_SCHEME_TIMINGS=1: from the request's arrival to its last byte read,
# and to the answer being handed to WebKit): median and slowest per run, the
# median of those over the runs. Each is measured with WebKit's DMA-BUF renderer on and off
# (WEBKIT_DISABLE_DMABUF_RENDERER=0/1); without a GPU render node the host
# itself runs with it off.
#   bench/shell.sh            (RUNS=7 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-7}
host=${WIRASTA_HOST_BINARY:-build/release/shell/wirasta}
[[ -x $host ]] || scripts/build.sh release

work=$(mktemp -d /tmp/wirasta-bench-shell.XXXXXX)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

webkit_flags=$(pkg-config --cflags --libs webkit2gtk-4.1 gtk+-3.0)
# shellcheck disable=SC2086
cc -O2 -shared -fPIC bench/shell_paint_probe.c -o "$work/probe.so" $webkit_flags -ldl
# shellcheck disable=SC2086
cc -O2 bench/shell_bare_window.c -o "$work/bare" $webkit_flags
# The same interface with relative URLs, so that it loads from disk.
WIRASTA_UI_OUT="$work/ui-disk" npx vite build --base ./ --logLevel error

display=120
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
export DISPLAY=":$display"

descendants() {
  local pid=$1 child
  echo "$pid"
  for child in $(ps -o pid= --ppid "$pid"); do descendants "$child"; done
}

# kB of Rss and Pss summed over a process and its descendants.
memory_of() {
  local rss=0 pss=0 p r s
  for p in $(descendants "$1"); do
    r=$(awk '/^Rss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)
    s=$(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)
    rss=$((rss + ${r:-0})); pss=$((pss + ${s:-0}))
  done
  echo "$rss $pss"
}

calc() { awk "BEGIN { print $1 }"; }

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }

# Per-request scheme timings of one run (lines "wirasta-scheme path answered_ms
# done_ms" on the host's stderr): "count median_done slowest_done slowest_path
# median_answered slowest_answered", or nothing without such lines.
scheme_timings() {
  local lines n med slow path amed aslow
  lines=$(grep '^wirasta-scheme ' "$1" 2>/dev/null) || return 0
  n=$(wc -l <<<"$lines")
  med=$(awk '{print $4}' <<<"$lines" | fmedian)
  read -r slow path < <(sort -k4,4gr <<<"$lines" | awk 'NR == 1 {print $4, $2}')
  amed=$(awk '{print $3}' <<<"$lines" | fmedian)
  aslow=$(awk '{print $3}' <<<"$lines" | sort -gr | head -n 1)
  echo "$n $med $slow $path $amed $aslow"
}

fmedian() { sort -g | awk '{a[NR]=$1} END {if (NR == 0) print "-"; else print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# measure <label> <dmabuf on|off> <command...>: prints "label ms rss_kB pss_kB
# input_ms requests median_ms slowest_ms slowest_path median_answer_ms
# slowest_answer_ms" ("-" where a figure is missing)
measure() {
  local label=$1 dmabuf=$2; shift 2
  local times=() rsses=() psses=() inputs=() counts=() meds=() slows=() paths=() ameds=() aslows=()
  for run in $(seq 1 "$runs"); do
    local dir="$work/run-$label-$dmabuf-$run" paint input
    mkdir -p "$dir"
    paint="$dir/paint" input="$dir/input"
    sync; echo 3 >/proc/sys/vm/drop_caches 2>/dev/null || true
    local started
    started=$(date +%s%3N)
    (
      # Set either way: the host only picks a value when none is given.
      if [[ $dmabuf == off ]]; then export WEBKIT_DISABLE_DMABUF_RENDERER=1; else export WEBKIT_DISABLE_DMABUF_RENDERER=0; fi
      export XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" XDG_CONFIG_HOME="$dir/config"
      export WIRASTA_SCHEME_TIMINGS=1
      LD_PRELOAD="$work/probe.so" WIRASTA_BENCH_PAINT_FILE="$paint" WIRASTA_BENCH_INPUT_FILE="$input" exec "$@"
    ) >/dev/null 2>"$dir/stderr" &
    local pid=$!
    for _ in $(seq 1 300); do [[ -s $paint ]] && break; sleep 0.1; done
    if [[ ! -s $paint ]]; then
      echo "bench: $label did not paint" >&2
      kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
      continue
    fi
    sleep 2  # let the first screen settle before reading memory
    read -r rss pss < <(memory_of "$pid")
    times+=("$(($(cat "$paint") - started))"); rsses+=("$rss"); psses+=("$pss")
    [[ -s $input ]] && inputs+=("$(($(cat "$input") - started))")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local timing
    timing=$(scheme_timings "$dir/stderr")
    if [[ -n $timing ]]; then
      read -r n med slow path amed aslow <<<"$timing"
      counts+=("$n"); meds+=("$med"); slows+=("$slow"); paths+=("$path"); ameds+=("$amed"); aslows+=("$aslow")
    fi
  done
  local common_path=-
  ((${#paths[@]})) && common_path=$(printf '%s\n' "${paths[@]}" | sort | uniq -c | sort -rn | awk 'NR == 1 {print $2}')
  printf '%s %s %s %s %s %s %s %s %s %s %s\n' "$label/$dmabuf" \
    "$(printf '%s\n' "${times[@]}" | median)" \
    "$(printf '%s\n' "${rsses[@]}" | median)" \
    "$(printf '%s\n' "${psses[@]}" | median)" \
    "$( ((${#inputs[@]})) && printf '%s\n' "${inputs[@]}" | median || echo -)" \
    "$( ((${#counts[@]})) && printf '%s\n' "${counts[@]}" | median || echo -)" \
    "$( ((${#meds[@]})) && printf '%s\n' "${meds[@]}" | fmedian || echo -)" \
    "$( ((${#slows[@]})) && printf '%s\n' "${slows[@]}" | fmedian || echo -)" \
    "$common_path" \
    "$( ((${#ameds[@]})) && printf '%s\n' "${ameds[@]}" | fmedian || echo -)" \
    "$( ((${#aslows[@]})) && printf '%s\n' "${aslows[@]}" | fmedian || echo -)"
}

results=()
for dmabuf in on off; do
  results+=("$(measure host "$dmabuf" "$(realpath "$host")")")
  results+=("$(measure bare "$dmabuf" "$work/bare" "file://$work/ui-disk/index.html")")
done

size=$(stat -c %s "$host")
echo
echo "Desktop host figures ($runs runs each, medians; Xvfb 1920x1080, software rendering)"
printf 'release executable: %s bytes (%.1f MiB), needs no other file\n' "$size" "$(calc "$size / 1048576")"
echo
printf '%-26s %14s %16s %9s %9s\n' "program / DMA-BUF renderer" "first paint ms" "sign-in input ms" "RSS MiB" "PSS MiB"
for line in "${results[@]}"; do
  read -r label ms rss pss input _ <<<"$line"
  printf '%-26s %14s %16s %9.0f %9.0f\n' "$label" "$ms" "$input" "$(calc "$rss / 1024")" "$(calc "$pss / 1024")"
done
echo
echo "host scheme handler per request at start-up (ms; per run median and slowest, median over runs):"
printf '  %-15s %8s %18s %18s %26s   %s\n' "DMA-BUF" "requests" "median last byte" "slowest last byte" "median / slowest answered" "slowest file"
for dmabuf in on off; do
  read -r _ _ _ _ _ n med slow path amed aslow <<<"$(printf '%s\n' "${results[@]}" | grep "^host/$dmabuf ")"
  printf '  %-15s %8s %18s %18s %26s   %s\n' "$dmabuf" "$n" "$med" "$slow" "$amed / $aslow" "$path"
done
echo
echo "host/bare ratio (first paint, PSS):"
for dmabuf in on off; do
  h=$(printf '%s\n' "${results[@]}" | grep "^host/$dmabuf ")
  b=$(printf '%s\n' "${results[@]}" | grep "^bare/$dmabuf ")
  read -r _ hms _ hpss _ <<<"$h"
  read -r _ bms _ bpss _ <<<"$b"
  printf '  DMA-BUF %-3s  %.2f  %.2f\n' "$dmabuf" "$(calc "$hms / $bms")" "$(calc "$hpss / $bpss")"
done
