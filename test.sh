#!/usr/bin/env bash
# Builds everything and runs the whole test suite; with --asan also under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
cmake --preset release > /dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
if [ "${1:-}" = "--asan" ]; then
  cmake --preset asan > /dev/null
  cmake --build --preset asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 ctest --preset asan -j "$jobs" -LE render
  # The software GL driver keeps allocations in code it generates at run time, which leak checking
  # cannot attribute; drawing tests still run with every other check on.
  ASAN_OPTIONS=detect_leaks=0 ctest --preset asan -j "$jobs" -L render
fi
