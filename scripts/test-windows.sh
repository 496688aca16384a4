#!/usr/bin/env bash
# Builds Kalyx for Windows with its tests (scripts/build-windows.sh) and runs
# them under Wine, on a virtual screen, in a Wine prefix of its own whose
# folders are real folders (build-windows/wine):
#   every calculation test, the window tests that need nothing of Linux (see
#   tests/ui/CMakeLists.txt and the README), and the installer end to end
#   (tests/windows/installer-test.sh).
# KALYX_JOBS sets how many compilers and tests run at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
jobs=${KALYX_JOBS:-$(nproc)}
build_dir=build-windows

packages=(
    # Wine for 64-bit programs, a virtual screen, keys pressed and the
    # clipboard read there, Liberation Sans for the captions
    wine64 xvfb xauth xdotool xclip fonts-liberation
)
missing=()
for p in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || missing+=("$p")
done
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

scripts/build-windows.sh --tests
qt_dir=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1|p' "$build_dir/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")

# The Linux program, whose copy of a design the Windows one must match.
if [ ! -x build/ui/kalyx ]; then
    cmake -S . -B build -G Ninja >/dev/null
    cmake --build build --parallel "$jobs" --target kalyx
fi

# --- A prefix of its own, on a screen of its own ------------------------------
work=$source_dir/$build_dir/wine
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=private-xvfb.sh
. scripts/private-xvfb.sh
start_private_xvfb "$work"
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No menu entries or file types of the host made from the prefix; no Mono or
# Gecko asked for.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
"$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -w
# A new prefix links Documents, Desktop and the rest into the user's home:
# the tests write there, so they are made real folders of the prefix.
users=$WINEPREFIX/drive_c/users/$(id -un)
for link in "$users"/*; do
    if [ -L "$link" ]; then
        rm "$link"
        mkdir "$link"
    fi
done
# Wine has no Arial: Liberation Sans, of the same metrics, stands in.
printf '%s\r\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"Arial"="Liberation Sans"' '"MS Sans Serif"="Liberation Sans"' >"$work/fonts.reg"
"$wine" regedit "$work/fonts.reg"
"$wineserver" -w

# The tests find Qt's DLLs and the compiler's runtime through WINEPATH; Qt's
# offscreen platform draws with the fonts of QT_QPA_FONTDIR, here Liberation
# Sans alone, which every family asked for falls back to.
winpath() { echo "Z:${1//\//\\}"; }
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
winpthread=$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")
WINEPATH="$(winpath "$qt_dir/bin");$(winpath "$runtime");$(winpath "$winpthread")"
export WINEPATH
mkdir -p "$work/fonts"
ln -s /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$work/fonts/"
QT_QPA_FONTDIR=$(winpath "$work/fonts")
export QT_QPA_FONTDIR

status=0
# A Wine program now and then fails at once, with nothing run, when it starts
# just as the wine server of the one before it ends: a test that fails is run
# once more, and one that fails twice fails the run.
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --repeat until-pass:2 || status=1
tests/windows/installer-test.sh "$source_dir/dist/Kalyx-$version-setup.exe" "$source_dir/build/ui/kalyx" || status=1
exit "$status"
