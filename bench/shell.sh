#!/usr/bin/env bash
# Figures of the desktop host, printed beside a bare WebKitGTK window that
# loads the same interface from disk (so the difference is what the host
# itself costs): release executable size, start to first paint of the
# interface under Xvfb (median and range of RUNS runs, each with a fresh data
# folder), start until the sign-in form's e-mail field takes typing, and
# resident memory of the program and its web processes after the first
# screen. For the host also the time its scheme handler took per request
# during start-up (WIRASTA_SCHEME_TIMINGS=1: from the request's arrival to its
# last byte read, and to the answer being handed to WebKit): median and
# slowest per run, the median of those over the runs. Each is measured with
# WebKit's DMA-BUF renderer on and off (WEBKIT_DISABLE_DMABUF_RENDERER=0/1);
# without a GPU render node the host itself runs with it off. Host and bare
# window alternate run by run, so the ratio also comes as the median of the
# ratios of runs made side by side.
#   bench/shell.sh            (RUNS=7 by default; MODES="off" measures one mode)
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
# The same interface with absolute file-system URLs, so that it loads from disk.
WIRASTA_UI_OUT="$work/ui-disk" npx vite build --base "$work/ui-disk/" --logLevel error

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

# sample <label> <dmabuf on|off> <command...>: one start of the program with a
# fresh data folder; appends "paint_ms rss_kB pss_kB input_ms" ("-" for a
# missing input time) to $work/<label>-<dmabuf>.runs and the run's scheme
# timings, when it logged any, to $work/<label>-<dmabuf>.scheme.
sample() {
  local label=$1 dmabuf=$2; shift 2
  local dir paint input started pid rss pss timing
  dir=$(mktemp -d "$work/run-$label-$dmabuf.XXXX")
  paint="$dir/paint" input="$dir/input"
  sync; echo 3 >/proc/sys/vm/drop_caches 2>/dev/null || true
  started=$(date +%s%3N)
  (
    # Set either way: the host only picks a value when none is given.
    if [[ $dmabuf == off ]]; then export WEBKIT_DISABLE_DMABUF_RENDERER=1; else export WEBKIT_DISABLE_DMABUF_RENDERER=0; fi
    export XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" XDG_CONFIG_HOME="$dir/config"
    export WIRASTA_SCHEME_TIMINGS=1
    LD_PRELOAD="$work/probe.so" WIRASTA_BENCH_PAINT_FILE="$paint" WIRASTA_BENCH_INPUT_FILE="$input" exec "$@"
  ) >/dev/null 2>"$dir/stderr" &
  pid=$!
  for _ in $(seq 1 300); do [[ -s $paint ]] && break; sleep 0.1; done
  if [[ ! -s $paint ]]; then
    echo "bench: $label did not paint" >&2
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    return
  fi
  sleep 2  # let the first screen settle before reading memory
  read -r rss pss < <(memory_of "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(($(cat "$paint") - started)) $rss $pss $([[ -s $input ]] && echo $(($(cat "$input") - started)) || echo -)" \
    >>"$work/$label-$dmabuf.runs"
  timing=$(scheme_timings "$dir/stderr")
  [[ -n $timing ]] && echo "$timing" >>"$work/$label-$dmabuf.scheme"
  rm -rf "$dir"
}

# field <file> <n>: the n-th column of a file, without "-" entries.
field() { awk -v n="$2" '$n != "-" {print $n}' "$1" 2>/dev/null; }

# summary <label> <dmabuf>: "label/dmabuf paint_median paint_min paint_max
# rss_median pss_median input_median requests median_ms slowest_ms
# slowest_path median_answer_ms slowest_answer_ms" ("-" where a figure is missing)
summary() {
  local runs="$work/$1-$2.runs" scheme="$work/$1-$2.scheme" n=- med=- slow=- path=- amed=- aslow=-
  if [[ -s $scheme ]]; then
    n=$(field "$scheme" 1 | median); med=$(field "$scheme" 2 | fmedian); slow=$(field "$scheme" 3 | fmedian)
    path=$(field "$scheme" 4 | sort | uniq -c | sort -rn | awk 'NR == 1 {print $2}')
    amed=$(field "$scheme" 5 | fmedian); aslow=$(field "$scheme" 6 | fmedian)
  fi
  local paints inputs
  paints=$(field "$runs" 1)
  inputs=$(field "$runs" 4)
  echo "$1/$2 $(median <<<"$paints") $(sort -n <<<"$paints" | head -n 1) $(sort -n <<<"$paints" | tail -n 1)" \
    "$(field "$runs" 2 | median) $(field "$runs" 3 | median) $([[ -n $inputs ]] && median <<<"$inputs" || echo -)" \
    "$n $med $slow $path $amed $aslow"
}

# Host and bare window take turns within every round (who goes first
# alternates), so a change in the machine's load falls on both alike.
modes=${MODES:-on off}
for run in $(seq 1 "$runs"); do
  for dmabuf in $modes; do
    if ((run % 2)); then order="host bare"; else order="bare host"; fi
    for program in $order; do
      if [[ $program == host ]]; then
        sample host "$dmabuf" "$(realpath "$host")"
      else
        sample bare "$dmabuf" "$work/bare" "$work/ui-disk/index.html"
      fi
    done
  done
done
results=()
for dmabuf in $modes; do
  results+=("$(summary host "$dmabuf")" "$(summary bare "$dmabuf")")
done

size=$(stat -c %s "$host")
echo
echo "Desktop host figures ($runs runs each, medians; Xvfb 1920x1080, software rendering)"
printf 'release executable: %s bytes (%.1f MiB), needs no other file\n' "$size" "$(calc "$size / 1048576")"
echo
printf '%-26s %14s %13s %16s %9s %9s\n' "program / DMA-BUF renderer" "first paint ms" "(min-max)" "sign-in input ms" "RSS MiB" "PSS MiB"
for line in "${results[@]}"; do
  read -r label ms low high rss pss input _ <<<"$line"
  printf '%-26s %14s %13s %16s %9.0f %9.0f\n' "$label" "$ms" "($low-$high)" "$input" "$(calc "$rss / 1024")" "$(calc "$pss / 1024")"
done
echo
echo "host scheme handler per request at start-up (ms; per run median and slowest, median over runs):"
printf '  %-15s %8s %18s %18s %26s   %s\n' "DMA-BUF" "requests" "median last byte" "slowest last byte" "median / slowest answered" "slowest file"
for dmabuf in $modes; do
  read -r _ _ _ _ _ _ _ n med slow path amed aslow <<<"$(printf '%s\n' "${results[@]}" | grep "^host/$dmabuf ")"
  printf '  %-15s %8s %18s %18s %26s   %s\n' "$dmabuf" "$n" "$med" "$slow" "$amed / $aslow" "$path"
done
echo
echo "host/bare ratio (first paint of the medians, median of the per-round ratios, PSS):"
for dmabuf in $modes; do
  read -r _ hms _ _ _ hpss _ <<<"$(printf '%s\n' "${results[@]}" | grep "^host/$dmabuf ")"
  read -r _ bms _ _ _ bpss _ <<<"$(printf '%s\n' "${results[@]}" | grep "^bare/$dmabuf ")"
  paired=$(paste -d ' ' <(field "$work/host-$dmabuf.runs" 1) <(field "$work/bare-$dmabuf.runs" 1) |
    awk 'NF == 2 {print $1 / $2}' | fmedian)
  printf '  DMA-BUF %-3s  %.2f  %.2f  %.2f\n' "$dmabuf" "$(calc "$hms / $bms")" "$paired" "$(calc "$hpss / $bpss")"
done
