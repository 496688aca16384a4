#!/usr/bin/env bash
# Builds the Debian package of a built Kalyx in a temporary folder and checks
# what apt will get: the name and version, the run-time dependencies that no
# library lookup finds, the program, its symlink, its sketch files, and the
# desktop entry and type of the design files that the desktop learns from.
#   check-deb.sh <cpack> <build directory> <version> <application id> <sketch file>...
# The sketch files are named relative to the program's directory (PIC/TR1.GIF).
set -euo pipefail

cpack=$1
build=$2
version=$3
app_id=$4
shift 4
sketches=("$@")

source "$(dirname "$0")/checks.sh"

(cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack -G DEB" >&2
    exit 1
}
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single .deb" >&2; exit 1; }
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = kalyx ] || fail "the package is not named kalyx"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version), not $version"

# Depends, one package a line without its version constraint.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/([^)]*)//; s/^ *//; s/ *$//')
for needed in fonts-liberation qt6-translations-l10n libqt6widgets6; do
    grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(dpkg-deb -f "$deb" Depends)"
done

# The listing's paths start with ./; a symlink's line ends in "-> target".
dpkg-deb -c "$deb" >"$work/contents"
grep -q ' \./usr/lib/kalyx/kalyx$' "$work/contents" || fail "usr/lib/kalyx/kalyx missing"
grep -q ' \./usr/bin/kalyx -> \.\./lib/kalyx/kalyx$' "$work/contents" || fail "usr/bin/kalyx is not the symlink to ../lib/kalyx/kalyx"
for sketch in "${sketches[@]}"; do
    grep -qF " ./usr/lib/kalyx/$sketch" "$work/contents" || fail "usr/lib/kalyx/$sketch missing"
done
# shared-mime-info's trigger builds the type into the database on installing.
for file in share/applications/$app_id.desktop share/mime/packages/$app_id.xml; do
    grep -qF " ./usr/$file" "$work/contents" || fail "usr/$file missing"
done

finish "The Debian package $(basename "$deb") holds the program, its sketches, its desktop files and its dependencies"
