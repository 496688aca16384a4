#!/usr/bin/env bash
# The winding plan's shortcut on X11 under each keyboard scheme Qt knows on
# Linux (the plain X11 one, GNOME's and KDE's): the window test's check that
# no standard key sequence takes it runs once under each. The three must bind
# their standard keys differently, or a scheme did not come into force and
# its run proved nothing.
# Usage: x11-shortcuts.sh WINDOW_TEST. Exits 77 (skipped) without Xvfb.
set -euo pipefail

test_program=${1:?usage: x11-shortcuts.sh WINDOW_TEST}
# shellcheck source=x11-lib.sh
. "$(dirname "$0")/x11-lib.sh"
require_x11_tools

start_x11
# In the sanitizer build: what the system's D-Bus library keeps is not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../ui/x11-lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

failures=0
declare -A seen=()
for theme in generic gnome kde; do
    # KDE's scheme is taken only inside a KDE session of version 4 or later.
    if ! output=$(XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=$theme KDE_SESSION_VERSION=5 \
        "$test_program" shortcutTakenByNoStandardKey 2>&1); then
        echo "FAIL: under the $theme scheme"
        echo "$output"
        failures=$((failures + 1))
        continue
    fi
    keys=$(grep -F 'standard keys:' <<<"$output" || true)
    if [ -z "$keys" ]; then
        echo "FAIL: the $theme run listed no standard keys"
        failures=$((failures + 1))
        continue
    fi
    seen[$(md5sum <<<"$keys" | cut -d' ' -f1)]=$theme
    echo "ok: $theme"
done
if [ "${#seen[@]}" -ne 3 ] && [ "$failures" -eq 0 ]; then
    echo "FAIL: the three schemes bound the standard keys alike (${#seen[@]} distinct)"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
