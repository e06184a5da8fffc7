#!/usr/bin/env bash
# Builds everything and runs the whole test suite; with --clang also with clang and libc++, with --asan
# also under the sanitizers (CI passes both).
set -euo pipefail
cd "$(dirname "$0")"
clang=0
asan=0
for arg in "$@"; do
  case "$arg" in
    --clang) clang=1 ;;
    --asan) asan=1 ;;
    *) echo "usage: $0 [--clang] [--asan]" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh
jobs=$(nproc)
cmake --preset release > /dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
if [ "$clang" = 1 ]; then
  cmake --preset clang > /dev/null
  cmake --build --preset clang -j "$jobs"
  # The golfer's rounds (label slow) test the rooms, which the release suite has just played; the phones'
  # compiler runs everything else.
  ctest --preset clang -j "$jobs" -LE slow
fi
if [ "$asan" = 1 ]; then
  cmake --preset asan > /dev/null
  cmake --build --preset asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 ctest --preset asan -j "$jobs" -LE render
  # The software GL driver keeps allocations in code it generates at run time, which leak checking
  # cannot attribute; drawing tests still run with every other check on.
  ASAN_OPTIONS=detect_leaks=0 ctest --preset asan -j "$jobs" -L render
fi
