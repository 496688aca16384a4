#!/usr/bin/env bash
# Builds Kalyx's benchmarks and runs them against the bare Qt window
# (bench/minimal.cpp), on a private Xvfb server and Qt's xcb platform:
#   1. start-up: process start to the first painted frame of the splash,
#      60 pairs run alternately; bound: median ratio at most 1.05;
#   2. memory: peak resident memory (VmHWM) with the splash, the main window
#      and the about window opened, 5 runs of each; bound: at most 1.20 times;
#   3. one press of «Расчёт» through the main window (offscreen, Google
#      Benchmark); bound: median under 50 µs;
#   4. with six windings in the plan window, side by side in one run: a change
#      of one plan field with its repaint against a bare repaint of the plan
#      window, and a press with its repaint against a bare repaint of the main
#      window; bound: median ratios at most 2.5;
#   5. the plan of six windings alone (calc_bench): on a shell core at most
#      50 µs, the longest ring at most 20 ms (medians);
# and, for the record, the rest of the calculation alone.
# Prints every figure and ratio; ends non-zero when a bound is exceeded.
#
#   bench/run.sh [BUILD_DIR]     default build/; an optimised build
#                                (Release or RelWithDebInfo, the default)
# KALYX_JOBS sets how many compilers run at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

startup_pairs=60
memory_runs=5
startup_bound=1.05
memory_bound=1.20
press_bound_us=50
repaint_ratio_bound=2.5
six_shell_bound_us=50
six_ring_bound_us=20000

# --- What the benchmarks need ---------------------------------------------

# Google Benchmark, Xvfb and xdotool come with the test set-up.
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup-debian.sh test" >&2; exit 2; }
done

if [ -f "$build_dir/CMakeCache.txt" ]; then
    build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
    case "$build_type" in
    Release | RelWithDebInfo) ;;
    *)
        echo "$build_dir is a $build_type build; the benchmarks need Release or RelWithDebInfo" >&2
        exit 2
        ;;
    esac
fi
cmake -S . -B "$build_dir" -G Ninja -DKALYX_BUILD_BENCHMARKS=ON >/dev/null
build_dir=$(cd "$build_dir" && pwd)
cmake --build "$build_dir" --parallel "${KALYX_JOBS:-$(nproc)}" \
    --target kalyx kalyx_sketches minimal window_bench calc_bench firstframe firstframe_launch menuentry

kalyx=$build_dir/ui/kalyx
minimal=$build_dir/bench/minimal

# --- A private X server -----------------------------------------------------

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../scripts/private-xvfb.sh
. scripts/private-xvfb.sh
start_private_xvfb "$work"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

# Other work on the machine disturbs the start-up times less when the
# programs and the server run at a higher priority; root only.
priority=()
if [ "$(id -u)" -eq 0 ]; then
    renice -n -10 -p "$xvfb_pid" >/dev/null
    priority=(nice -n -10)
fi

failed=0
# Prints the line of one figure with its verdict against the bound.
# A fourth argument "below" asks for less than the bound, not at most.
report() {
    local line=$1 value=$2 bound=$3 below=${4:-}
    if awk -v value="$value" -v bound="$bound" -v below="$below" \
        'BEGIN { exit !(below ? value < bound : value <= bound) }'; then
        echo "$line: ok (bound $bound)"
    else
        echo "$line: OVER the bound $bound"
        failed=1
    fi
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# --- 1. Start-up --------------------------------------------------------------

echo
echo "== Start-up to the first painted frame (A kalyx, B minimal; $startup_pairs pairs)"
"${priority[@]}" "$build_dir/bench/firstframe_launch" "$build_dir/bench/libfirstframe.so" "$startup_pairs" \
    "$kalyx" "$minimal" | tee "$work/startup"
read -r kalyx_ms minimal_ms startup_ratio < <(awk '/^median/ { print $3, $5, $7 }' "$work/startup")
report "start-up: kalyx $kalyx_ms ms, minimal $minimal_ms ms, median ratio $startup_ratio" "$startup_ratio" "$startup_bound"

# --- 2. Peak memory -------------------------------------------------------------

# The window of the given title, once it is on the screen.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true
}

# Peak resident memory in KiB of the program started with $1, read just
# before it is ended, once its windows are open.
peak_memory() {
    local program=$1 pid window about x
    "$program" 2>/dev/null &
    pid=$!
    if [ "$program" = "$kalyx" ]; then
        # The splash hands over to the main window after 2 s; the about
        # window opens from its entry in the menu bar.
        window=$(wait_for_window "Расчёт трансформатора")
        about=
        # A click that comes before the window takes input is lost; a few tries.
        for _ in 1 2 3; do
            [ -n "$window" ] && [ -z "$about" ] || break
            xdotool mousemove --window "$window" "$about_x" "$about_y" click 1
            about=$(timeout 3 xdotool search --sync --onlyvisible --name '^О программе$' 2>/dev/null | head -n1 || true)
        done
        if [ -z "$about" ]; then
            echo "the main and about windows of kalyx did not both open" >&2
            kill "$pid"
            return 1
        fi
    else
        window=$(wait_for_window minimal)
        [ -n "$window" ] || { echo "minimal showed no window" >&2; kill "$pid"; return 1; }
    fi
    sleep 1 # every window painted
    awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

echo
echo "== Peak resident memory, all three windows opened ($memory_runs runs of each, alternately)"
# Where the about window's entry lies in the main window, read from the window.
read -r about_x about_y < <("$build_dir/bench/menuentry" 2>"$work/menuentry.log") || true
[ -n "${about_y:-}" ] || { echo "bench/menuentry found no about entry:" >&2; cat "$work/menuentry.log" >&2; exit 1; }
echo "the about window's entry at ($about_x, $about_y) in the main window"
for run in $(seq "$memory_runs"); do
    k=$(peak_memory "$kalyx")
    m=$(peak_memory "$minimal")
    echo "run $run  kalyx $k KiB  minimal $m KiB"
    echo "$k" >>"$work/memory.kalyx"
    echo "$m" >>"$work/memory.minimal"
done
kalyx_kib=$(median <"$work/memory.kalyx")
minimal_kib=$(median <"$work/memory.minimal")
memory_ratio=$(awk -v a="$kalyx_kib" -v b="$minimal_kib" 'BEGIN { printf "%.3f", a / b }')
report "memory: kalyx $kalyx_kib KiB, minimal $minimal_kib KiB, ratio $memory_ratio" "$memory_ratio" "$memory_bound"

# --- 3. One calculate press -------------------------------------------------------

echo
echo "== One press of «Расчёт» through the main window (offscreen)"
"$build_dir/bench/window_bench" | tee "$work/press"
press_us=$(awk '/_median/ { v = $2; if ($3 == "ns") v /= 1000; if ($3 == "ms") v *= 1000; print v }' "$work/press")
[ -n "$press_us" ] || { echo "window_bench gave no median" >&2; exit 1; }
report "press: median $press_us µs" "$press_us" "$press_bound_us" below

# The ratio counter of a side-by-side benchmark.
ratio_of() { awk -v name="$1" '$1 ~ "^" name "/" { for (i = 1; i <= NF; ++i) if ($i ~ /^ratio=/) { sub(/^ratio=/, "", $i); print $i } }' "$work/press"; }
field_ratio=$(ratio_of planFieldChange)
press_ratio=$(ratio_of pressWithRepaint)
[ -n "$field_ratio" ] && [ -n "$press_ratio" ] || { echo "window_bench gave no six-winding ratios" >&2; exit 1; }
report "six windings: a plan field and its repaint, $field_ratio × a bare repaint of the plan window" \
    "$field_ratio" "$repaint_ratio_bound"
report "six windings: a press and its repaint, $press_ratio × a bare repaint of the main window" \
    "$press_ratio" "$repaint_ratio_bound"

echo
echo "== The plan of six windings alone"
"$build_dir/bench/calc_bench" --benchmark_filter='planOnePress/six_windings_shell|planLongestSixWindings' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true | tee "$work/six"
# The median of a benchmark, in µs.
median_of() { awk -v name="$1" '$1 == name "_median" { v = $2; if ($3 == "ns") v /= 1000; if ($3 == "ms") v *= 1000; print v }' "$work/six"; }
six_shell_us=$(median_of planOnePress/six_windings_shell)
six_ring_us=$(median_of planLongestSixWindings)
[ -n "$six_shell_us" ] && [ -n "$six_ring_us" ] || { echo "calc_bench gave no six-winding medians" >&2; exit 1; }
report "six windings on a shell core: median $six_shell_us µs" "$six_shell_us" "$six_shell_bound_us"
report "six windings, the longest ring: median $six_ring_us µs" "$six_ring_us" "$six_ring_bound_us"

echo
echo "== The calculation alone, for the record"
"$build_dir/bench/calc_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true | grep -E '^-|^Benchmark|_median'

echo
echo "start-up ratio $startup_ratio, memory ratio $memory_ratio, press $press_us µs," \
    "six windings: field $field_ratio ×, press $press_ratio ×, shell $six_shell_us µs, ring $six_ring_us µs"
exit "$failed"
