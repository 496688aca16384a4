#!/usr/bin/env bash
# Runs a window test on a virtual X11 screen of its own, so that the keys it
# sends with xdotool reach the program through the X server as a user's do.
# Usage: x11-test.sh TEST [TEST FUNCTION...]. Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

test=${1:?usage: x11-test.sh TEST [TEST FUNCTION...]}
shift
# shellcheck source=../system/x11-lib.sh
. "$(dirname "$0")/../system/x11-lib.sh"
require_x11_tools xdotool

start_x11
# In the sanitizer build: what the system's D-Bus library keeps is not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/x11-lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" HOME="$work" "$test" "$@"
