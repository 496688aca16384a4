#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Kalyx with its tests and runs every test;
# at the end it lists the tests that could not run here, each with its reason.
#   scripts/test.sh              the normal build, in build/
#   scripts/test.sh --sanitize   with AddressSanitizer and UBSan, in build-sanitize/
# KALYX_JOBS sets how many compilers and tests run at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
jobs=${KALYX_JOBS:-$(nproc)}
options=()
if [ "${1:-}" = --sanitize ]; then
    build_dir=build-sanitize
    options=(-DKALYX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi

scripts/setup-debian.sh test
# The benchmarks are built too, so that they keep compiling; bench/run.sh runs them.
cmake -S . -B "$build_dir" -G Ninja -DBUILD_TESTING=ON -DKALYX_BUILD_BENCHMARKS=ON "${options[@]}"
cmake --build "$build_dir" --parallel "$jobs"
status=0
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" | tee "$build_dir/ctest-summary.log" || status=$?

# ctest names the skipped tests at its end; the reason is the first line
# starting with SKIP in each one's output (the scripts' "SKIP: …", Qt Test's
# "SKIP   : …").
mapfile -t skipped < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$build_dir/ctest-summary.log")
echo
if [ ${#skipped[@]} -eq 0 ]; then
    echo "No test was skipped here."
else
    echo "Skipped here (${#skipped[@]}), with the reason each gave:"
    for name in "${skipped[@]}"; do
        reason=$(awk -v name="$name" '
            /^[0-9]+\/[0-9]+ Testing: / { sub(/^[0-9]+\/[0-9]+ Testing: /, ""); inside = ($0 == name); next }
            inside && /^SKIP/ { sub(/^SKIP *: */, ""); print; exit }' "$build_dir/Testing/Temporary/LastTest.log")
        echo "  $name: ${reason:-(no reason given)}"
    done
fi
exit "$status"
