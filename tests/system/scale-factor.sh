#!/usr/bin/env bash
# The program on virtual 1280 x 1024 X11 screens under QT_SCALE_FACTOR,
# QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI, with its address space capped at
# 1 GiB (it needs about 300 MiB). Which values are refused and which kept is
# judged in-process (tst_startup); these starts show that the program itself
# asks before Qt reads them, and what Qt makes of a kept one:
#   - With a refused value in each of the three at once (each of which alone
#     once gave a crash at the first click, no window at all, or gigabytes
#     until the kernel ended the program) the windows come up at their own
#     size, and clicks on the core types (which load and draw a sketch) leave
#     the program running.
#   - A kept value scales the windows. A window that fits the screen (at 2)
#     lies wholly on it; one too large for it (the main window at 3) starts at
#     the screen's top-left corner, where its title bar and menu can be reached.
# The main window and the about window, opened from the keyboard (Alt, Right
# to «О программе», Return), are measured with xwininfo. Each start has a
# screen of its own, so that they run side by side.
# Usage: scale-factor.sh PROGRAM. Exits 77 (skipped) without Xvfb, xdotool or xwininfo.
set -euo pipefail

program=${1:?usage: scale-factor.sh PROGRAM}
# shellcheck source=x11-lib.sh
. "$(dirname "$0")/x11-lib.sh"
require_x11_tools xdotool xwininfo

screen_width=1280
screen_height=1024

work=$(mktemp -d)
servers=()
cleanup() {
    local pid
    for pid in $(cat "$work"/*/kalyx.pid 2>/dev/null) "${servers[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# "x y width height" of a window, from xwininfo.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# The sanitizers reserve terabytes of address space of their own.
cap=(prlimit --as=$((1 << 30)))
if ldd "$program" | grep -q libasan; then
    cap=()
fi

# start TAG NAME=VALUE...: starts the program on a screen of its own, with
# only those of the three variables set, in the background. It clicks two
# core types and opens the about window, and leaves in the folder TAG the
# geometries of those windows (main, about: empty when one did not come up)
# and, when the program ended on its own, its status and output (ended).
start() {
    local tag=$1
    shift
    local dir="$work/$tag"
    mkdir -p "$dir"
    mkdir -m 700 "$dir/runtime"
    start_private_xvfb "$dir" || {
        echo "FAIL: Xvfb did not start"
        exit 1
    }
    servers+=("$xvfb_pid")
    local environment=(-u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI QT_QPA_PLATFORM=xcb
                       XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir" "$@")
    (
        env "${environment[@]}" "${cap[@]}" "$program" >"$dir/output" 2>&1 &
        kalyx=$!
        echo "$kalyx" >"$dir/kalyx.pid"
        id=$(visible_window "Расчёт трансформатора")
        : >"$dir/main"
        : >"$dir/about"
        if [ -n "$id" ]; then
            geometry "$id" >"$dir/main"
            # From Text1 to Option1, which Space clicks; Down clicks Option2.
            xdotool windowfocus --sync "$id"
            xdotool key --delay 100 Tab Tab Tab space Down
            xdotool key --delay 100 alt Right Return
            id=$(visible_window "О программе")
            [ -z "$id" ] || geometry "$id" >"$dir/about"
        fi
        if ! kill -0 "$kalyx" 2>/dev/null; then
            wait "$kalyx" && status=0 || status=$?
            { echo "exit status $status"; tail -n 20 "$dir/output"; } >"$dir/ended"
        fi
        kill "$kalyx" 2>/dev/null || true
        wait "$kalyx" 2>/dev/null || true
    ) &
}

# on_screen POSITION SIZE SCREEN: a window that fits along this axis lies
# wholly on the screen; one larger than the screen starts at its edge.
on_screen() {
    if (($2 <= $3)); then
        (($1 >= 0 && $1 + $2 <= $3))
    else
        (($1 == 0))
    fi
}

# expect TAG WINDOW WIDTH HEIGHT: the window (main or about) of that start has
# that size and is on the screen as far as it can be.
expect() {
    local tag=$1 window=$2 width=$3 height=$4 x y w h
    read -r x y w h <"$work/$tag/$window" || true
    if [ -z "$w" ]; then
        fail "$tag: no $window window"
        return
    fi
    if [ "$w" != "$width" ] || [ "$h" != "$height" ]; then
        fail "$tag: the $window window is $w x $h, not $width x $height"
    fi
    if ! on_screen "$x" "$w" "$screen_width" || ! on_screen "$y" "$h" "$screen_height"; then
        fail "$tag: the $window window at $x,$y leaves the screen"
    fi
}

start unset
start refused QT_SCALE_FACTOR=-1 QT_SCREEN_SCALE_FACTORS=1e9 QT_FONT_DPI=5000
start screens-2 QT_SCREEN_SCALE_FACTORS=2
start scale-3 QT_SCALE_FACTOR=3
# A sane font DPI is kept: at twice 96 Qt draws the windows at twice the size.
start dpi-192 QT_FONT_DPI=192
wait_starts() {
    local pid
    for pid in $(jobs -p); do
        # The servers run on; the starts end.
        if [[ " ${servers[*]} " != *" $pid "* ]]; then
            wait "$pid" || true
        fi
    done
}
wait_starts

for tag in unset refused screens-2 scale-3 dpi-192; do
    echo "$tag: main window $(cat "$work/$tag/main"), about window $(cat "$work/$tag/about")"
    if [ -s "$work/$tag/ended" ]; then
        fail "$tag: the program ended ($(cat "$work/$tag/ended"))"
    fi
done

read -r _ _ main_width main_height _ <"$work/unset/main" || true
read -r _ _ about_width about_height _ <"$work/unset/about" || true
if [ -z "${main_width:-}" ] || [ -z "${about_width:-}" ]; then
    fail "no windows without QT_SCALE_FACTOR"
    exit 1
fi
expect unset main "$main_width" "$main_height"
expect unset about "$about_width" "$about_height"
expect refused main "$main_width" "$main_height"
expect refused about "$about_width" "$about_height"
expect screens-2 main $((2 * main_width)) $((2 * main_height))
expect screens-2 about $((2 * about_width)) $((2 * about_height))
expect scale-3 main $((3 * main_width)) $((3 * main_height))
expect scale-3 about $((3 * about_width)) $((3 * about_height))
expect dpi-192 main $((2 * main_width)) $((2 * main_height))

exit $((failures > 0))
