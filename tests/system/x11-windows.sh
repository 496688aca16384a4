#!/usr/bin/env bash
# The program on a virtual X11 screen.
#   - Started as "kalyx -reverse -stylesheet FIFO", it reads no command line:
#     were the style file read, the read of the FIFO would block the program
#     before its first window for good.
#   - Its three windows ask the window manager for a frame that moves and
#     closes but cannot be resized: in _MOTIF_WM_HINTS no resize function and
#     no resize handles, and in WM_NORMAL_HINTS a minimum size equal to the
#     maximum. The splash is read first, then the main window, then the about
#     window, opened from the keyboard as a user would: Alt, Right to
#     «О программе», Return.
# Usage: x11-windows.sh PROGRAM. Exits 77 (skipped) without Xvfb, xdotool or xprop.
set -euo pipefail

program=${1:?usage: x11-windows.sh PROGRAM}
# shellcheck source=x11-lib.sh
. "$(dirname "$0")/x11-lib.sh"
require_x11_tools xdotool xprop

start_x11
mkfifo "$work/style.qss"

env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
    "$program" -reverse -stylesheet "$work/style.qss" >"$work/output" 2>&1 &
kalyx=$!

failures=0
check() {
    local title=$1 id
    last=
    id=$(visible_window "$title")
    if [ -z "$id" ]; then
        echo "FAIL: no window «$title»"
        failures=$((failures + 1))
        return
    fi
    # e.g. "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a, 0x0, 0x0"
    local motif flags functions decorations
    motif=$(xprop -id "$id" _MOTIF_WM_HINTS 2>&1 || true)
    IFS=', ' read -r flags functions decorations _ <<<"${motif#*= }"
    # functions: 1 all, 2 resize; decorations: 1 all, 4 resize handles
    if (( !(flags & 1) || (functions & 3) || !(flags & 2) || (decorations & 5) )); then
        echo "FAIL: «$title» lets the window manager resize it: $motif"
        failures=$((failures + 1))
    fi
    local hints min max
    hints=$(xprop -id "$id" WM_NORMAL_HINTS 2>&1 || true)
    min=$(sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
    max=$(sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
    if [ -z "$min" ] || [ "$min" != "$max" ]; then
        echo "FAIL: «$title» has no fixed size: $hints"
        failures=$((failures + 1))
    fi
    echo "«$title»: $motif; size $min"
    last=$id
}

last=
check "Kalyx ver. 4.1"
check "Расчёт трансформатора"
if [ -n "$last" ]; then
    xdotool windowfocus --sync "$last"
    xdotool key --delay 100 alt Right Return
fi
check "О программе"

if ! kill -0 "$kalyx" 2>/dev/null; then
    echo "FAIL: the program ended early"
    cat "$work/output"
    failures=$((failures + 1))
fi
exit $((failures > 0))
