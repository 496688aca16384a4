#!/usr/bin/env bash
# Sets up a Debian 12 machine with what building and running Kalyx needs,
# builds the program alone (no tests, no benchmarks) and starts it with the
# arguments given: scripts/run.sh ring.kalyx opens that design.
# KALYX_JOBS sets how many compilers run at once (default: one a core).
set -euo pipefail
# The program starts in the folder this is called from, where a design named
# by a relative path lies.
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" run
cmake -S "$root" -B "$root/build" -G Ninja -DBUILD_TESTING=OFF -DKALYX_BUILD_BENCHMARKS=OFF
cmake --build "$root/build" --parallel "${KALYX_JOBS:-$(nproc)}" --target kalyx
exec "$root/build/ui/kalyx" "$@"
