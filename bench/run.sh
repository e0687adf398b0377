#!/usr/bin/env bash
# Builds the project without sanitizers and runs every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTFX_TESTS=OFF >/dev/null
cmake --build build-bench
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
