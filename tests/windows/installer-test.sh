#!/usr/bin/env bash
# The installer end to end, in the Wine prefix and on the virtual screen that
# scripts/test-windows.sh sets up (WINEPREFIX, DISPLAY):
#   installer-test.sh SETUP.EXE LINUX-KALYX
# installs silently, checks the files, the Start-menu entry and the .kalyx
# type; starts the installed program with ring-example.kalyx, and through the
# type with a copy named «Δ-кольцо.kalyx», and compares the design each copies
# (Ctrl+Shift+C, read from the X clipboard Wine shares) with the copy of the
# Linux program; saves the sheet through the dialog under a Cyrillic and Greek
# name, in Documents; uninstalls, and finds no file or key of the program left.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
setup=$1
linux_kalyx=$2
wine=${KALYX_WINE64:-/usr/lib/wine/wine64}
wineserver=${KALYX_WINESERVER:-/usr/lib/wine/wineserver64}
example=$here/../../packaging/ring-example.kalyx
title='Расчёт трансформатора'

users=$WINEPREFIX/drive_c/users/$(id -un)
installed=$users/AppData/Local/Programs/Kalyx
start_menu="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
documents=$users/Documents
# The designs lie outside Documents, so that the sheet's dialog opening there
# is the program's choice.
designs=$WINEPREFIX/drive_c/designs
windows_designs='C:\designs'
windows_installed="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Kalyx"

passes=0
failures=0
check() { # what, then the command that must succeed
    local what=$1
    shift
    if "$@"; then
        echo "PASS: $what"
        passes=$((passes + 1))
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

registry_has() { "$wine" reg query "$1" >/dev/null 2>&1; }

# The id of the visible window of that title, polled for up to a minute: a
# program's first start in a prefix takes Wine a while. xdotool matches the
# title in the charset of its settings, hence C.UTF-8.
visible_window() {
    local deadline=$((SECONDS + 60)) id
    while ((SECONDS < deadline)); do
        id=$(LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.3
    done
    echo "no window «$1» among: $(LC_ALL=C.UTF-8 xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
}

# Focuses the window of that title, presses the keys, and waits a little.
press_in() {
    local id
    id=$(visible_window "$1")
    [ -n "$id" ] || return 1
    xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
    sleep 0.5
    xdotool key --clearmodifiers "${@:2}"
    sleep 1
}

# The design the program shows, as Ctrl+Shift+C puts it on the clipboard.
# Nothing else owns the clipboard then: the program that copied before has
# ended, and with it what it copied. (An xclip owning it while Wine starts a
# program keeps the program's windows from showing.)
copied_design() {
    press_in "$title" ctrl+shift+c || return 1
    timeout 10 xclip -o -selection clipboard
}

# Every program of the prefix ended, and its services.
stop_wine() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
}

# --- Installed silently --------------------------------------------------------
check "the installer runs silently" "$wine" "$setup" /S
"$wineserver" -w
check "the program is installed for the user" test -f "$installed/kalyx.exe" -a -f "$installed/PIC/TR3.GIF" \
    -a -f "$installed/plugins/platforms/qwindows.dll" -a -f "$installed/translations/qtbase_ru.qm"
check "the Start menu has its entry" test -f "$start_menu/Kalyx.lnk"
check "the .kalyx type opens in Kalyx" \
    bash -c "'$wine' reg query 'HKCU\\Software\\Classes\\Kalyx.Design\\shell\\open\\command' | grep -qF 'kalyx.exe\" \"%1\"'"
check "the .kalyx type is Kalyx's" bash -c "'$wine' reg query 'HKCU\\Software\\Classes\\.kalyx' | grep -q Kalyx.Design"
check "the type has the program's icon" registry_has 'HKCU\Software\Classes\Kalyx.Design\DefaultIcon'

mkdir -p "$designs"
cp "$example" "$designs/ring-example.kalyx"
cp "$example" "$designs/Δ-кольцо.kalyx"

# --- The Linux program's copy, on a screen of its own ------------------------
# (a Linux program ended on Wine's screen leaves Wine's next windows unshown)
linux_copy() (
    # shellcheck source=../../scripts/private-xvfb.sh
    . "$here/../../scripts/private-xvfb.sh"
    local screen
    screen=$(mktemp -d)
    start_private_xvfb "$screen" || exit 1
    QT_QPA_PLATFORM=xcb "$linux_kalyx" "$example" >/dev/null 2>&1 &
    local linux_pid=$!
    copied_design || true
    kill "$linux_pid" 2>/dev/null || true
    wait "$linux_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$screen"
)
expected=$(linux_copy)
check "the Linux program copies the design" test -n "$expected"

# --- The installed program, started with the file and through the type -------
"$wine" "$windows_installed\\kalyx.exe" "$windows_designs\\ring-example.kalyx" >/dev/null 2>&1 &
# Looked for only once Wine has made its windows: a search while it starts the
# program has kept the program's windows from showing.
sleep 8
got=$(copied_design || true)
check "started with ring-example.kalyx, it copies what the Linux program copies" test "$got" = "$expected"
stop_wine

# Started as the type's command starts it (checked above): the name reaches
# the program in the UTF-16 command line only.
"$wine" "$windows_installed\\kalyx.exe" "$windows_designs\\Δ-кольцо.kalyx" >/dev/null 2>&1 &
sleep 8
got=$(copied_design || true)
check "started with «Δ-кольцо.kalyx», it copies the same" test "$got" = "$expected"

# --- The sheet saved through the dialog under a Cyrillic and Greek name -------
sheet_name='Паспорт Ω-кольца'
rm -f "$documents/$sheet_name.pdf"
press_in "$title" ctrl+s || true
# The name goes in through the clipboard, which Wine reads from X, whatever
# the keyboard's layout.
printf "%s" "$sheet_name" | xclip -selection clipboard >/dev/null 2>&1
press_in 'Сохранить паспорт в PDF' ctrl+a ctrl+v Return || true
for _ in $(seq 50); do
    [ -s "$documents/$sheet_name.pdf" ] && break
    sleep 0.2
done
check "the sheet is saved in Documents as «$sheet_name.pdf»" \
    bash -c "head -c 5 '$documents/$sheet_name.pdf' 2>/dev/null | grep -q '^%PDF-'"
stop_wine

# --- Uninstalled, leaving nothing of the program --------------------------------
check "the uninstaller runs silently" "$wine" "$installed/uninstall.exe" /S
"$wineserver" -w
stop_wine
check "the program's folder is gone" test ! -e "$installed"
check "the Start-menu entry is gone" test ! -e "$start_menu/Kalyx.lnk"
# The user's own files (the designs, the sheet) stay; the uninstaller's copy
# of itself in the temporary folder goes at the next start of Windows.
left=$(cd "$WINEPREFIX/drive_c" && find . -ipath '*kalyx*' ! -path './designs/*' ! -path './users/*/Temp/*' \
    ! -path './users/*/AppData/Local/Temp/*' ! -path "./users/*/Documents/*")
check "no file of the program is left${left:+: $left}" test -z "$left"
keys=$(grep -i -n 'kalyx' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" || true)
check "no registry key of the program is left${keys:+: $keys}" test -z "$keys"

echo "installer: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
