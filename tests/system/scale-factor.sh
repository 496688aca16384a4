#!/usr/bin/env bash
# The program on a virtual 1280 x 1024 X11 screen under QT_SCALE_FACTOR,
# QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI, with its address space capped at
# 1 GiB (it needs about 300 MiB).
#   - A scale factor that is not a finite number from 1 to 4, and a font DPI
#     outside 48 to 480, are ignored: the windows come up at their own size,
#     and clicks on the core types (which load and draw a sketch) leave the
#     program running. Such values once gave a process with no window (0,
#     nan, 1e9), one without fields and buttons (0.5), a crash at the first
#     click (-1), or, for the font DPI, gigabytes until the kernel ended it.
#   - A sane value scales the windows. A window that fits the screen (at 2)
#     lies wholly on it; one too large for it (the main window at 3) starts at
#     the screen's top-left corner, where its title bar and menu can be reached.
# The main window and the about window, opened from the keyboard (Alt, Right
# to «О программе», Return), are measured with xwininfo.
# Usage: scale-factor.sh PROGRAM. Exits 77 (skipped) without Xvfb, xdotool or xwininfo.
set -euo pipefail

program=${1:?usage: scale-factor.sh PROGRAM}
# shellcheck source=x11-lib.sh
. "$(dirname "$0")/x11-lib.sh"
require_x11_tools xdotool xwininfo

screen_width=1280
screen_height=1024

start_x11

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

# run NAME=VALUE: starts the program with that variable ("unset" for none),
# clicks two core types and opens the about window, and sets main and about to
# the geometries of those windows (empty when one did not come up).
main= about=
run() {
    local value=$1 id
    main= about=
    local environment=(QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" HOME="$work")
    [ "$value" = unset ] || environment+=("$value")
    env "${environment[@]}" "${cap[@]}" "$program" >"$work/output" 2>&1 &
    kalyx=$!
    id=$(visible_window "Расчёт трансформатора")
    if [ -z "$id" ]; then
        fail "$value: no main window"
    else
        main=$(geometry "$id")
        # From Text1 to Option1, which Space clicks; Down clicks Option2.
        xdotool windowfocus --sync "$id"
        xdotool key --delay 100 Tab Tab Tab space Down
        xdotool key --delay 100 alt Right Return
        id=$(visible_window "О программе")
        [ -z "$id" ] || about=$(geometry "$id")
    fi
    if ! kill -0 "$kalyx" 2>/dev/null; then
        wait "$kalyx" && status=0 || status=$?
        fail "$value: the program ended (exit status $status)"
        cat "$work/output"
    fi
    kill "$kalyx" 2>/dev/null || true
    wait "$kalyx" 2>/dev/null || true
    kalyx=
    echo "$value: main window $main, about window $about"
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

# expect VALUE WINDOW GEOMETRY WIDTH HEIGHT: the window has that size and is
# on the screen as far as it can be.
expect() {
    local value=$1 window=$2 width=$4 height=$5 x y w h
    read -r x y w h <<<"$3"
    if [ -z "$3" ]; then
        fail "$value: no $window"
        return
    fi
    if [ "$w" != "$width" ] || [ "$h" != "$height" ]; then
        fail "$value: the $window is $w x $h, not $width x $height"
    fi
    if ! on_screen "$x" "$w" "$screen_width" || ! on_screen "$y" "$h" "$screen_height"; then
        fail "$value: the $window at $x,$y leaves the screen"
    fi
}

run unset
read -r _ _ main_width main_height <<<"$main"
read -r _ _ about_width about_height <<<"$about"
if [ -z "$main" ] || [ -z "$about" ]; then
    fail "no windows without QT_SCALE_FACTOR"
    exit 1
fi

ignored=()
for value in -1 0 nan 1e9 inf 0.5 ''; do
    ignored+=("QT_SCALE_FACTOR=$value" "QT_SCREEN_SCALE_FACTORS=$value")
done
ignored+=("QT_SCREEN_SCALE_FACTORS=1;0.5" "QT_SCREEN_SCALE_FACTORS=screen=1e9")
for value in 5000 100000 481 47 0 -96 nan 96.5 ''; do
    ignored+=("QT_FONT_DPI=$value")
done
for value in "${ignored[@]}"; do
    run "$value"
    expect "$value" "main window" "$main" "$main_width" "$main_height"
    expect "$value" "about window" "$about" "$about_width" "$about_height"
done

for variable in QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS; do
    run "$variable=2"
    expect "$variable=2" "main window" "$main" $((2 * main_width)) $((2 * main_height))
    expect "$variable=2" "about window" "$about" $((2 * about_width)) $((2 * about_height))
done

run QT_SCALE_FACTOR=3
expect QT_SCALE_FACTOR=3 "main window" "$main" $((3 * main_width)) $((3 * main_height))
expect QT_SCALE_FACTOR=3 "about window" "$about" $((3 * about_width)) $((3 * about_height))

# A sane font DPI is kept: at twice 96 Qt draws the windows at twice the size.
run QT_FONT_DPI=192
expect QT_FONT_DPI=192 "main window" "$main" $((2 * main_width)) $((2 * main_height))

exit $((failures > 0))
