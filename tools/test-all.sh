#!/usr/bin/env bash
# Installs the packages the tests need (nothing when they are there), then
# runs every test: the unit and integration tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the thread stress tests under ThreadSanitizer, a
# bounded fuzzing run of the document reader and of the state and preset
# readers, and last every test on the Release build, the build users install.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DLUMETRA_SANITIZE=address,undefined -DLUMETRA_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs" --target lumetra_tests lumetra_gui_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan -j "$jobs" -L unit --output-on-failure

echo "== integration tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The plug-in, the AAX stand-in and lumetra_host built with the sanitizers and
# driven through their real entry points. Not Ardour: a sanitized plug-in
# cannot load into an unsanitized host process.
cmake --build build-asan -j "$jobs" --target lumetra_integration_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan -j "$jobs" -L integration -E '^(Ardour|Install)' --output-on-failure
# Everything that opens real X windows (panels, popups, the editor in a host
# driven with real input), one test at a time, on a virtual display. The
# display must not reset between tests (it does when its last client leaves),
# or a program started just then misses the window manager's atoms.
xwindow_display=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "${xwindow_display[@]}" ctest --test-dir build-asan -L xwindow --output-on-failure

echo "== thread stress tests under ThreadSanitizer"
# Every test suite whose name contains "Stress" runs here: threads change
# parameters while others process.
cmake -S . -B build-tsan -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMETRA_SANITIZE=thread -DLUMETRA_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target lumetra_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j "$jobs" -R Stress --output-on-failure

echo "== fuzzing the document reader, then the host-state setters and the preset reader (libFuzzer, ASan, UBSan; 30 s each)"
# Seeds are the committed documents in tests/fuzz/corpus (read only); what a
# run adds goes to a scratch folder, and a finding is written to build-fuzz/.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja "${launcher[@]}" \
    -DLUMETRA_BUILD_FUZZ=ON -DLUMETRA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target lumetra_fuzz_reader lumetra_fuzz_state
for target in reader state; do
    rm -rf "build-fuzz/corpus-$target"
    mkdir -p "build-fuzz/corpus-$target"
    "build-fuzz/tests/fuzz/lumetra_fuzz_$target" -max_total_time=30 -timeout=10 -rss_limit_mb=4096 \
        -dict=tests/fuzz/xml.dict -print_final_stats=1 -artifact_prefix="build-fuzz/$target-" \
        "build-fuzz/corpus-$target" tests/fuzz/corpus
done

# Last, so that its summary closes the output: every unit and integration test,
# Ardour's and the install check included, on the Release build, the build
# users install (named here, as a build folder keeps the type it was made
# with); the editor's X window tests first, on a virtual display.
echo "== build and test (Release)"
cmake -S . -B build -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
"${xwindow_display[@]}" ctest --test-dir build -L xwindow --output-on-failure
ctest --test-dir build -j "$jobs" -LE xwindow --output-on-failure
