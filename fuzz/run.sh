#!/usr/bin/env bash
# Builds every fuzz entry point with clang and libFuzzer and runs each for a
# while from its seeds: bash fuzz/run.sh [seconds per target, default 60].
# Crashes are written to build-libfuzzer/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-libfuzzer -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTFX_SANITIZE=ON -DTFX_LIBFUZZER=ON -DTFX_BENCH=OFF >/dev/null
targets=$(cd build-libfuzzer && ninja -t targets all | grep -o '^fuzz_[a-z_]*' | sort -u)
cmake --build build-libfuzzer --target $targets
for t in $targets; do
  name=${t#fuzz_}
  seeds=$(find fuzz -type d -path "*/seeds/$name" | head -n 1)
  mkdir -p build-libfuzzer/crashes/$name build-libfuzzer/corpus/$name
  echo "== $name"
  build-libfuzzer/fuzz/$t -max_total_time="$seconds" -artifact_prefix=build-libfuzzer/crashes/$name/ \
    build-libfuzzer/corpus/$name "$seeds" 2>&1 | tail -n 2
done
