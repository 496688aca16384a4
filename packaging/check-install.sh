#!/usr/bin/env bash
# Installs a built Kalyx into a temporary prefix and checks what a user gets:
# the layout, the desktop entry, the icons, the metainfo, and that the installed
# program starts through its symlink from another directory.
#   check-install.sh <cmake> <build directory> <application id> <sketch file>...
# The sketch files are named relative to the program's directory (PIC/TR1.GIF).
set -euo pipefail

cmake=$1
build=$2
app_id=$3
shift 3
sketches=("$@")

source "$(dirname "$0")/checks.sh"
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
}

# The symlink: relative, and resolving to the installed executable.
link=$prefix/bin/kalyx
if [ ! -L "$link" ]; then
    fail "bin/kalyx is not a symlink"
else
    target=$(readlink "$link")
    [ "$target" = ../lib/kalyx/kalyx ] || fail "bin/kalyx points to '$target', not ../lib/kalyx/kalyx"
    [ "$(readlink -f "$link")" = "$(readlink -f "$prefix/lib/kalyx/kalyx")" ] || fail "bin/kalyx does not resolve"
fi
[ -f "$prefix/lib/kalyx/kalyx" ] && [ -x "$prefix/lib/kalyx/kalyx" ] || fail "lib/kalyx/kalyx is not an executable file"

# The program looks its sketches up beside the executable.
[ ${#sketches[@]} -gt 0 ] || fail "no sketch files named to check"
for sketch in "${sketches[@]}"; do
    [ -s "$prefix/lib/kalyx/$sketch" ] || fail "lib/kalyx/$sketch missing"
done

# Each icon in the directory of its own size; a PNG's width and height are the
# two big-endian words after its 16-byte signature and chunk header.
for size in 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    if [ ! -f "$icon" ]; then
        fail "icon ${size}x${size} missing"
        continue
    fi
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
    width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
    height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
    [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] || fail "icon in ${size}x${size} is ${width}x${height}"
done

# The desktop entry starts the installed command and names the installed icon;
# the metainfo launches that desktop entry.
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "desktop entry missing"
[ -f "$metainfo" ] || fail "metainfo missing"
if [ -f "$desktop" ]; then
    exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -L "$prefix/bin/$exec_cmd" ] || fail "desktop entry's Exec=$exec_cmd is not the installed bin/kalyx"
    grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry's Icon is not $app_id"
fi
if [ -f "$metainfo" ]; then
    grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo's id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
        || fail "metainfo does not launch $app_id.desktop"
fi

if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
else
    echo "desktop-file-validate not installed (desktop-file-utils): desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    # Errors and warnings fail validation; infos fail here too. Pedantic notes
    # (such as the capital letter in the reverse-DNS id) are accepted.
    if ! out=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1); then
        fail "appstreamcli validate: $out"
    elif grep -q '^[EWI]: ' <<<"$out"; then
        fail "appstreamcli validate: $out"
    fi
else
    echo "appstreamcli not installed (appstream): metainfo not validated"
fi

# The installed program, started through the symlink from another directory,
# must still be running after a few seconds (past the splash's hand-over to the
# main window) and must have written nothing to its error output.
runtime=$work/runtime
mkdir -m 700 "$runtime"
status=0
(cd / && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" timeout 4 "$link") \
    >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 124 ] || fail "the installed program ended with status $status before it was stopped"
# The offscreen platform itself says, for windows that raise themselves or fix
# their size, that it has no such thing; those two lines alone are expected.
errors=$(grep -vx -e 'This plugin does not support propagateSizeHints()' \
                  -e 'This plugin does not support raise()' "$work/stderr" || true)
[ -z "$errors" ] || fail "the installed program wrote to its error output: $errors"

finish "Installed layout, desktop entry, metainfo and program start are right"
