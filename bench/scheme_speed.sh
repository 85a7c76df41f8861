#!/usr/bin/env bash
# scheme_speed.sh HUEM PALETTE: the cost of `huem export` and `huem import`
# of every format against `huem LOAD` of a HUEM file, run side by side,
# printed as "name: value" lines; target: each ratio at most 2.
set -euo pipefail
huem=$1
palette=$2
runs=${SCHEME_BENCH_RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Microseconds a run of the command takes: the best of five rounds, as a
# machine shared with other work adds only noise, never speed.
cost() {
  local best='' start end round
  for round in 1 2 3 4 5; do
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
    end=$(date +%s%N)
    round=$(((end - start) / 1000 / runs))
    if [ -z "$best" ] || [ "$round" -lt "$best" ]; then best=$round; fi
  done
  echo "$best"
}

load=$(cost "$huem" LOAD "$palette")
echo "load_us_per_run: $load"
worst=0
worst_us=0
mapfile -t formats < <("$huem" formats | awk 'NR > 1 && $2 == "read/write" { print $1 }')
for f in "${formats[@]}"; do
  "$huem" export "$f" "$palette" >"$work/palette.$f"
  ex=$(cost "$huem" export "$f" "$palette")
  im=$(cost "$huem" import "$work/palette.$f" -o "$work/back.pal")
  for pair in "export_$f:$ex" "import_$f:$im"; do
    ratio=$(awk -v a="${pair#*:}" -v b="$load" 'BEGIN { printf "%.2f", a / b }')
    echo "scheme_${pair%%:*}_vs_load: $ratio"
    worst=$(awk -v a="$ratio" -v b="$worst" 'BEGIN { print (a > b) ? a : b }')
    if [ "${pair#*:}" -gt "$worst_us" ]; then worst_us=${pair#*:}; fi
  done
done
echo "scheme_worst_vs_load: $worst"
echo "scheme_worst_us_per_run: $worst_us"
