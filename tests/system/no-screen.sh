#!/usr/bin/env bash
# The program where Qt finds no screen: with no display at all, with a
# display that is not there, and with Wayland alone asked for where no
# compositor runs. The first two end at once with a Russian line alone and
# exit status 1, not with Qt's English warnings and advice to reinstall the
# program; the last opens its windows on the X server beside it, when Qt's
# X11 platform is installed.
# Usage: no-screen.sh PROGRAM. Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

program=${1:?usage: no-screen.sh PROGRAM}
# shellcheck source=x11-lib.sh
. "$(dirname "$0")/x11-lib.sh"
require_x11_tools xdotool

start_x11
expected="kalyx: не найден экран, на котором можно открыть окно программы. Запустите её в графическом сеансе X11 или Wayland."
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# no_screen WHAT VARIABLE=VALUE...: the program ends with the line and status 1.
no_screen() {
    local what=$1 status
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" HOME="$work" "$@" \
        timeout 30 "$program" >"$work/output" 2>&1 && status=0 || status=$?
    if [ "$status" != 1 ]; then
        fail "$what: exit status $status, not 1"
    fi
    # The line alone: nothing of Qt's before it or after it.
    if [ "$(cat "$work/output")" != "$expected" ]; then
        fail "$what: not the line «$expected» alone"
    fi
    echo "$what: exit status $status"
    cat "$work/output"
}

no_screen "no display"
no_screen "X11 asked for, no display" QT_QPA_PLATFORM=xcb
no_screen "X11 asked for, a display that is not there" QT_QPA_PLATFORM=xcb DISPLAY=:9999
no_screen "Wayland asked for, no compositor, no display" QT_QPA_PLATFORM=wayland

plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if [ -e "$plugins/platforms/libqxcb.so" ]; then
    env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-compositor-here XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
        "$program" >"$work/output" 2>&1 &
    kalyx=$!
    if [ -z "$(visible_window "Расчёт трансформатора")" ]; then
        fail "Wayland asked for without a compositor: no window on the X server"
        cat "$work/output"
    else
        echo "Wayland asked for without a compositor: the main window on the X server"
    fi
fi
exit $((failures > 0))
