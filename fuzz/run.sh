#!/usr/bin/env bash
# Builds every fuzz entry point with clang and libFuzzer and runs each from
# its seeds for a while:
#   bash fuzz/run.sh [seconds per target, default 60]
# clang and the libFuzzer runtime are installed first when missing
# (tools/install-deps.sh fuzz). Every target runs, whatever the others did;
# for each the script prints its runs, executions per second, coverage
# (edges and features) and corpus, and for a crash the error and the command
# that reproduces it. It fails at the end when any target crashed.
# Under build-libfuzzer/: crashes/<target>/ holds the crashing inputs,
# corpus/<target>/ the corpus grown, logs/<target>.log the whole output.
# JOBS sets the build's parallel jobs (default: all cores).
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-libfuzzer

tools/install-deps.sh fuzz || exit 1
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTFX_SANITIZE=ON -DTFX_LIBFUZZER=ON -DTFX_BENCH=OFF >/dev/null || exit 1
targets=$(cd "$out" && ninja -t targets all | grep -o '^fuzz_[a-z_]*' | sort -u)
[ -n "$targets" ] || { echo "no fuzz entry points found" >&2; exit 1; }
# shellcheck disable=SC2086
cmake --build "$out" -j "${JOBS:-$(nproc)}" --target $targets || exit 1

crashed=()
for t in $targets; do
  name=${t#fuzz_}
  seeds=$(find fuzz -type d -path "*/seeds/$name" | head -n 1)
  mkdir -p "$out/crashes/$name" "$out/corpus/$name" "$out/logs"
  log=$out/logs/$name.log
  "$out/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/crashes/$name/" \
    "$out/corpus/$name" ${seeds:+"$seeds"} >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
  printf '== %-22s runs %-9s exec/s %-7s cov %-6s ft %-6s corpus %s\n' "$name" "${runs:-?}" "${speed:-?}" \
    "${cov:-?}" "${ft:-?}" "${corp:-?}"
  if [ "$status" -ne 0 ]; then
    crashed+=("$name")
    grep -m 1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|SUMMARY:' "$log" | sed 's/^/   /'
    input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    if [ -n "$input" ]; then
      echo "   reproduce: $out/fuzz/$t $input"
    else
      echo "   exit status $status; see $log"
    fi
  fi
done

if [ ${#crashed[@]} -gt 0 ]; then
  echo "crashed: ${crashed[*]}"
  exit 1
fi
echo "no target crashed"
