#!/usr/bin/env bash
# Runs every test: the plain build, then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the thread stress tests
# under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

echo "== build and test (RelWithDebInfo)"
cmake -S . -B build -G Ninja "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DLUMETRA_SANITIZE=address,undefined -DLUMETRA_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs" --target lumetra_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan -j "$jobs" -L unit --output-on-failure

echo "== thread stress tests under ThreadSanitizer"
# Every test suite whose name contains "Stress" runs here: threads change
# parameters while others process.
cmake -S . -B build-tsan -G Ninja "${launcher[@]}" \
    -DLUMETRA_SANITIZE=thread -DLUMETRA_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target lumetra_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j "$jobs" -R Stress --output-on-failure
