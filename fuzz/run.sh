#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time: the
# calculation (calc_fuzz), the core sketch loader (sketch_fuzz) and the design
# files (designfile_fuzz).
#   fuzz/run.sh [BUILD_DIR [SECONDS [LIBFUZZER_OPTION...]]]
# BUILD_DIR defaults to build-fuzz/, SECONDS (per target) to $KALYX_FUZZ_SECONDS or 60.
# The seeds of fuzz/corpus/, fuzz/sketch-corpus/ and fuzz/designfile-corpus/ are
# copied into BUILD_DIR/corpus/, BUILD_DIR/sketch-corpus/ and
# BUILD_DIR/designfile-corpus/, where the inputs the fuzzers
# find accumulate between runs; a failing input is written to BUILD_DIR/artifacts/.
# Exits non-zero when a target crashes or a check fails.
# KALYX_JOBS sets how many compilers run at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-fuzz}
seconds=${2:-${KALYX_FUZZ_SECONDS:-60}}
shift $(($# < 2 ? $# : 2))

scripts/setup-debian.sh
CC=clang CXX=clang++ cmake -S fuzz -B "$build_dir" -G Ninja
cmake --build "$build_dir" --parallel "${KALYX_JOBS:-$(nproc)}"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# run TARGET SEEDS LIBFUZZER_OPTION...
run() {
    local target=$1 seeds=$2
    shift 2
    local corpus=$build_dir/$(basename "$seeds") log=$build_dir/$target.log status=0
    mkdir -p "$corpus" "$build_dir/artifacts"
    cp "$seeds"/* "$corpus/"
    "$build_dir/$target" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$build_dir/artifacts/$target-" "$@" "$corpus" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "fuzz/run.sh: $target failed (exit $status); full log in $log" >&2
        exit "$status"
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || true
    grep -E '^Done [0-9]+ runs in ' "$log" | sed "s/^/$target: /"
}

run calc_fuzz fuzz/corpus -max_len=1024 -dict=fuzz/calc.dict "$@"
# A decoded picture within the size bound takes at most 8 MB (1024 x 1024 at
# 64 bits a pixel); the limit leaves room for the decoders' own buffers, and
# anything far larger got past the loader's checks.
run sketch_fuzz fuzz/sketch-corpus -max_len=8192 -malloc_limit_mb=160 -dict=fuzz/gif.dict "$@"
# A file is read whole up to the 1 MB bound; the seeds and what grows from them
# are far smaller, and larger inputs only meet the bound.
run designfile_fuzz fuzz/designfile-corpus -max_len=65536 -dict=fuzz/designfile.dict "$@"
