#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Kalyx and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build -G Ninja
cmake --build build --parallel --target kalyx
exec build/ui/kalyx
