#!/usr/bin/env bash
# Builds Kalyx for 64-bit Windows on Debian 12 and writes into dist/
#   Kalyx-<version>-win64.zip      a folder that runs where it is unpacked
#   Kalyx-<version>-setup.exe      an installer for one user, no administrator rights
# Qt for Windows is built once from Debian's own qt6-base source with the
# mingw-w64 compiler and kept in a cache outside the clone, reused while its
# version and options stay the same:
#   KALYX_QT_CACHE   the cache folder (default $XDG_CACHE_HOME/kalyx-windows-qt)
#   KALYX_JOBS       how many compilers run at once (default: one a core)
#   scripts/build-windows.sh --qt   only make sure the cached Qt is there
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

jobs=${KALYX_JOBS:-$(nproc)}
cache=${KALYX_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalyx-windows-qt}
build_dir=build-windows
toolchain=$source_dir/packaging/windows/mingw-w64.cmake

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

# --- What the build needs ----------------------------------------------------
packages=(
    # the cross compiler, posix threads flavour, and its binutils (windres, strip)
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    # cmake and ninja for Qt and the program; Qt's moc, rcc and uic run on the host
    cmake ninja-build qt6-base-dev qt6-base-dev-tools
    # apt-get source unpacks with dpkg-source; Qt's build scripts are Perl
    dpkg-dev perl
    # Qt's Russian translation, shipped beside the program
    qt6-translations-l10n
    # the zip and the installer
    zip nsis
    # the icon of the program made of its pictures
    icoutils
    # GoogleTest's source, built for Windows with the calculation tests
    googletest
)
missing=()
for p in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt update -q
    apt install -y -q --no-install-recommends "${missing[@]}"
fi

# --- Qt for Windows, cached ---------------------------------------------------
# The target Qt must be the host tools' own version: moc's output is read by
# the target's headers.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
# Only what the program uses: QtCore, QtGui, QtWidgets and QtTest, the
# Windows platform plugin and the JPEG plugin (sketch files). The image
# libraries and the rest come bundled with Qt: Wine puts a zlib for mingw into
# the sysroot that Qt would otherwise link. The Debian source lacks wintab.h,
# hence no tablet events; without OpenGL Qt 6.4 would still compile dynamic GL
# and link the DirectWrite 3 font database, so both are off too.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_GENERATE_SBOM=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF
    -DINPUT_opengl=no -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_sql_sqlite=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_gif=ON -DFEATURE_jpeg=ON -DFEATURE_png=ON
    # No time stamp in the DLLs' headers: the same source builds the same files.
    -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp -DCMAKE_MODULE_LINKER_FLAGS=-Wl,--no-insert-timestamp
)
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpversion)
qt_key=$( { echo "$qt_version $compiler_version"; printf '%s\n' "${qt_options[@]}"; cat "$toolchain"; } |
    sha256sum | cut -c1-12)
qt_dir=$cache/qt-${qt_version//[^0-9A-Za-z.]/_}-$qt_key

build_qt() {
    local work=$cache/build-$qt_key
    rm -rf "$work" "$qt_dir"
    mkdir -p "$work" "$qt_dir"
    # apt-get source reads deb-src entries; add Debian's own beside the deb ones.
    if ! apt-get source --print-uris "qt6-base=$qt_version" >/dev/null 2>&1; then
        echo "Adding Debian's source packages to apt's sources"
        printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' \
            'Suites: bookworm bookworm-updates' 'Components: main' \
            'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
            "${as_root[@]}" tee /etc/apt/sources.list.d/kalyx-deb-src.sources >/dev/null
        apt update -q
    fi
    (cd "$work" && apt-get source -q --download-only "qt6-base=$qt_version" &&
        dpkg-source -x ./*.dsc qtbase >/dev/null)
    # The toolchain file goes with the cache, so that the installed Qt names a
    # file that stays; the program's build chain-loads the clone's own anyway.
    cp "$toolchain" "$qt_dir/mingw-w64.cmake"
    cmake -S "$work/qtbase" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt_dir/mingw-w64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt_dir" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}"
    cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build" >/dev/null
    # Written last: a folder without it is an interrupted build, made anew.
    echo "$qt_version" >"$qt_dir/.complete"
    rm -rf "$work"
    # Qt built with other options or of another version is not used again.
    find "$cache" -mindepth 1 -maxdepth 1 -name 'qt-*' ! -path "$qt_dir" -exec rm -rf {} +
}

if [ -f "$qt_dir/.complete" ]; then
    echo "Qt for Windows: cached in $qt_dir"
else
    echo "Qt for Windows: building into $qt_dir"
    build_qt
fi
[ "${1:-}" = --qt ] && exit 0

# --- The program -------------------------------------------------------------
# Qt's toolchain file loads the mingw one of this clone, wherever the cache lies.
# With --tests, the tests too, each run under Wine by ctest (scripts/test-windows.sh).
testing=(-DBUILD_TESTING=OFF)
[ "${1:-}" = --tests ] && testing=(-DBUILD_TESTING=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$source_dir/tests/windows/wine-run.sh")
cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_dir/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release "${testing[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")

# --- The folder of the program, stripped, with the same dates every time ------
name=Kalyx-$version-win64
stage=$build_dir/stage/$name
rm -rf "$build_dir/stage"
cmake --install "$build_dir" --prefix "$stage" >/dev/null
# The date of the last commit, for the files and for the headers strip writes
# anew, which would otherwise take the time of the build.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec env SOURCE_DATE_EPOCH="$epoch" x86_64-w64-mingw32-strip --strip-unneeded {} +
find "$stage" -exec touch -h -d "@$epoch" {} +

mkdir -p dist
zip_file=dist/$name.zip
rm -f "$zip_file"
(cd "$build_dir/stage" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -X -q -@ "$source_dir/$zip_file")

# --- The installer -----------------------------------------------------------
# The lists of the files to put and take away, in a fixed order; folders are
# taken away deepest first, and only when they are empty.
nsis_dir=$build_dir/nsis
mkdir -p "$nsis_dir"
files=$nsis_dir/files.nsh
unfiles=$nsis_dir/unfiles.nsh
: >"$files"
: >"$unfiles"
while IFS= read -r folder; do
    windows_folder=${folder//\//\\}
    echo "SetOutPath \"\$INSTDIR${windows_folder:+\\$windows_folder}\"" >>"$files"
    while IFS= read -r file; do
        relative=${file#"$stage"/}
        echo "File \"$(realpath "$file")\"" >>"$files"
        echo "Delete \"\$INSTDIR\\${relative//\//\\}\"" >>"$unfiles"
    done < <(find "$stage/$folder" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort)
done < <(cd "$stage" && find . -type d | sed 's|^\./\?||' | LC_ALL=C sort)
(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r) | while IFS= read -r folder; do
    echo "RMDir \"\$INSTDIR\\${folder//\//\\}\"" >>"$unfiles"
done
setup_file=dist/Kalyx-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DVERSION4="$version.0.0" \
    -DSTAGE="$stage" -DFILES="$(realpath "$files")" -DUNFILES="$(realpath "$unfiles")" \
    -DICON="$(realpath "$build_dir/ui/kalyx.ico")" -DOUTFILE="$(realpath -m "$setup_file")" \
    packaging/windows/kalyx.nsi
touch -d "@$epoch" "$setup_file"

ls -l "$zip_file" "$setup_file"
