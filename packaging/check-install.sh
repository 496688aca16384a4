#!/usr/bin/env bash
# Installs a built Kalyx into a temporary prefix and checks what a user gets:
# the layout, the desktop entry, the icons, the metainfo, the type of the design
# files, and that the installed program starts through its symlink from another
# directory.
#   check-install.sh <cmake> <build directory> <application id> <design file type>
#                    <a saved design file> <sketch file>...
# The sketch files are named relative to the program's directory (PIC/TR1.GIF).
set -euo pipefail

cmake=$1
build=$2
app_id=$3
design_type=$4
design_file=$5
shift 5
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
    # The file manager hands the one file opened to the program.
    grep -qx "Exec=$exec_cmd %f" "$desktop" || fail "desktop entry's Exec does not take the file: $(grep '^Exec=' "$desktop")"
    grep -qx "MimeType=$design_type;" "$desktop" || fail "desktop entry does not open $design_type"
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

# The design files' type: a shared-mime-info package file that names the
# program's icon, and, once the database is built from it, the type the
# desktop finds for a saved design.
mime=$prefix/share/mime/packages/$app_id.xml
if [ ! -f "$mime" ]; then
    fail "the design files' type is not installed in share/mime/packages"
elif ! command -v xmllint >/dev/null; then
    echo "xmllint not installed (libxml2-utils): the design files' type not checked"
else
    out=$(xmllint --noout "$mime" 2>&1) || fail "xmllint: $out"
    # The schema comes with some shared-mime-info builds only.
    schema=$(find /usr/share/xml /usr/share/shared-mime-info /usr/share/mime -maxdepth 2 \
                  -name 'shared-mime-info.xsd' -print -quit 2>/dev/null || true)
    if [ -n "$schema" ]; then
        out=$(xmllint --noout --schema "$schema" "$mime" 2>&1) || fail "xmllint --schema $schema: $out"
    else
        echo "no shared-mime-info schema installed: the design files' type checked for its members only"
    fi
    member() {
        xmllint --xpath "string($1)" "$mime" 2>/dev/null || true
    }
    path="/*[local-name()='mime-info']/*[local-name()='mime-type']"
    [ "$(member "$path/@type")" = "$design_type" ] || fail "the MIME file does not describe $design_type"
    [ "$(member "$path/*[local-name()='glob']/@pattern")" = "*.kalyx" ] || fail "the MIME file does not claim *.kalyx"
    [ "$(member "$path/*[local-name()='icon']/@name")" = "$app_id" ] || fail "the MIME file's icon is not $app_id"
    [ -n "$(member "$path/*[local-name()='comment'][@xml:lang='ru']")" ] || fail "the MIME file has no Russian comment"
fi
if [ -f "$mime" ] && command -v update-mime-database >/dev/null; then
    out=$(update-mime-database "$prefix/share/mime" 2>&1) || fail "update-mime-database: $out"
    if command -v xdg-mime >/dev/null; then
        # As a desktop sees it with the installed prefix among its data folders,
        # and nothing of the user's own; the generic lookup, whatever the desktop.
        mkdir "$work/data-home"
        cp "$design_file" "$work/saved design.kalyx"
        found=$(env -u XDG_CURRENT_DESKTOP -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u DESKTOP_SESSION \
                    XDG_DATA_HOME="$work/data-home" XDG_DATA_DIRS="$prefix/share:/usr/share" \
                    xdg-mime query filetype "$work/saved design.kalyx" 2>&1 || true)
        [ "$found" = "$design_type" ] || fail "xdg-mime query filetype names '$found' for a saved design"
    else
        echo "xdg-mime not installed (xdg-utils): the type of a saved design not looked up"
    fi
else
    echo "update-mime-database not installed (shared-mime-info): the design files' type not built"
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

finish "Installed layout, desktop entry, metainfo, design file type and program start are right"
