#!/usr/bin/env bash
# bench.sh BUILD_DIR: runs every bench_*.exe of a Windows build under Wine and prints
# their rows (name, result, goal, verdict; tab-separated) as one table.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?usage: bench.sh BUILD_DIR}
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
# The host's timer noise first: it tells how far the timing rows after it can be trusted.
noise=$dir/bench_timer_noise_bench.exe
[ -e "$noise" ] || { echo "no $noise" >&2; exit 1; }
first=1
for exe in "$noise" "$dir"/bench_*.exe; do
  [ "$exe" = "$noise" ] && [ $first = 0 ] && continue
  first=0
  "$here/scripts/wine.sh" "$exe" | tr -d '\r' >>"$rows" || echo "$(basename "$exe")	failed		MISSED" >>"$rows"
done
{
  printf 'Benchmark\tResult\tGoal\tVerdict\n'
  cat "$rows"
} | awk -F '\t' '
  { for (i = 1; i <= NF; i++) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } n = NR }
  END { for (r = 1; r <= n; r++) { line = ""; for (i = 1; i <= 4; i++) line = line sprintf("%-" (w[i] + 2) "s", cell[r, i]); print line } }'
