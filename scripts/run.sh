#!/usr/bin/env bash
# Sets up a Debian 12 machine with what building and running Kalyx needs,
# builds the program alone (no tests, no benchmarks) and starts it.
# KALYX_JOBS sets how many compilers run at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh run
cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF -DKALYX_BUILD_BENCHMARKS=OFF
cmake --build build --parallel "${KALYX_JOBS:-$(nproc)}" --target kalyx
exec build/ui/kalyx
