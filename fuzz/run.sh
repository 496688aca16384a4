#!/usr/bin/env bash
# Builds the calculation's fuzz target with clang and runs it for a bounded time.
#   fuzz/run.sh [BUILD_DIR [SECONDS [LIBFUZZER_OPTION...]]]
# BUILD_DIR defaults to build-fuzz/, SECONDS to $KALYX_FUZZ_SECONDS or 60.
# The seeds of fuzz/corpus/ are copied into BUILD_DIR/corpus/, where the inputs
# the fuzzer finds accumulate between runs; a failing input is written to
# BUILD_DIR/artifacts/. Exits non-zero when the target crashes or a check fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-fuzz}
seconds=${2:-${KALYX_FUZZ_SECONDS:-60}}
shift $(($# < 2 ? $# : 2))

scripts/setup-debian.sh
CC=clang CXX=clang++ cmake -S fuzz -B "$build_dir" -G Ninja
cmake --build "$build_dir" --parallel

mkdir -p "$build_dir/corpus" "$build_dir/artifacts"
cp fuzz/corpus/* "$build_dir/corpus/"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
log=$build_dir/fuzz.log
status=0
"$build_dir/calc_fuzz" -max_total_time="$seconds" -max_len=1024 -timeout=10 \
    -dict=fuzz/calc.dict -artifact_prefix="$build_dir/artifacts/" "$@" \
    "$build_dir/corpus" >"$log" 2>&1 || status=$?

if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz/run.sh: the fuzz target failed (exit $status); full log in $log" >&2
    exit "$status"
fi
grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || true
grep -E '^Done [0-9]+ runs in ' "$log"
