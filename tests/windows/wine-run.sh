#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: ctest's emulator for the
# cross build, in the prefix and on the screen that scripts/test-windows.sh
# gives it (WINEPREFIX, DISPLAY). Wine hands no QT_* variable of Linux to a
# Windows program; one named WINEQT_* reaches it as QT_*, so each is passed so.
set -euo pipefail
for name in $(compgen -e); do
    case $name in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done
exec "${KALYX_WINE64:-/usr/lib/wine/wine64}" "$@"
