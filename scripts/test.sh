#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Kalyx with its tests and runs every test.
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
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs"
