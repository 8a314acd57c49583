#!/usr/bin/env bash
# fuzz.sh SECONDS: builds the fuzz targets with clang and runs each for SECONDS (the loader
# for FUZZ_LOADER_SECONDS and at most FUZZ_RUNS executions), from the seed corpus in fuzz/corpus.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
out=$here/build/fuzz
launch=; command -v ccache >/dev/null && launch=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
[ -f "$out/CMakeCache.txt" ] || cmake -S "$here/fuzz" -B "$out" -DCMAKE_CXX_COMPILER=clang++ $launch >/dev/null
cmake --build "$out" -j "${JOBS:-2}" >/dev/null
mkdir -p "$out/seeds"
"$out/make_seeds" "$out/seeds"
for t in loader int_convert command_line queue_text que_text_round_trip; do
  work=$out/corpus-$t
  mkdir -p "$work"
  runs=-1 limit=$secs
  if [ "$t" = loader ]; then runs=${FUZZ_RUNS:--1}; limit=${FUZZ_LOADER_SECONDS:-$secs}; fi
  seeds=$here/fuzz/corpus/$t
  [ "$t" = que_text_round_trip ] && seeds=$here/fuzz/corpus/loader  # the loader's corpus
  extra=; case $t in loader | que_text_round_trip | queue_text) extra=$out/seeds ;; esac
  echo "fuzz $t: ${limit}s"
  "$out/${t}_fuzz" -max_total_time="$limit" -runs="$runs" -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$out/$t-" "$work" "$seeds" $extra 2>&1 | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|crash|leak' || true
  # A finding leaves an artifact and a non-zero exit above; fail loudly on it.
  if ls "$out/$t-"* >/dev/null 2>&1; then echo "fuzz $t: FAILED (see $out/$t-*)"; exit 1; fi
done
echo "fuzz: no crash, leak or sanitizer report"
