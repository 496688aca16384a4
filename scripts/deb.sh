#!/usr/bin/env bash
# Sets up a Debian 12 machine with what building the Debian package needs,
# builds Kalyx in build/ (as scripts/run.sh does, where build/ is not set up
# yet) and makes the package there: build/kalyx_<version>_<architecture>.deb,
# which `apt install ./build/kalyx_*.deb` installs.
# KALYX_JOBS sets how many compilers run at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh deb
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF -DKALYX_BUILD_BENCHMARKS=OFF
fi
cmake --build build --parallel "${KALYX_JOBS:-$(nproc)}"
(cd build && cpack -G DEB)
