#!/usr/bin/env bash
# Installs the Debian packages Kalyx needs, skipping those already there.
# Non-interactive; uses sudo when not run as root.
#   scripts/setup-debian.sh run    what building and running the program needs
#   scripts/setup-debian.sh deb    that, and what building the Debian package needs
#   scripts/setup-debian.sh        (or "test") all that, and what the tests, the
#                                  benchmarks, the fuzzer and the install check need
#   scripts/setup-debian.sh --list run|deb|test   prints the packages of the run set,
#                                  or those the deb or test set adds to it, one a
#                                  line; installs nothing
set -euo pipefail

list=
if [ "${1:-}" = --list ]; then
    list=1
    shift
fi
purpose=${1:-test}

# Building and running the program. qt6-base-dev brings the OpenGL headers that
# Qt's CMake files look for.
run_packages=(
    g++ cmake ninja-build qt6-base-dev
    # the fixed windows' request to the X11 window manager: libxcb, found by pkg-config
    pkg-config libxcb1-dev
    # At run time: the windows substitute Liberation Sans for their fonts, whose
    # metrics the captions are laid out for; Qt's own texts in Russian.
    fonts-liberation qt6-translations-l10n
)

# The Debian package (cpack -G DEB), on top of the run set: dpkg-shlibdeps
# for its library dependencies, file for what to strip.
deb_packages=(dpkg-dev file)

# Everything else, on top of those.
test_packages=(
    # the calculation tests and the benchmarks
    libgtest-dev libbenchmark-dev
    # the Russian locale of the reading tests (locale-gen below)
    locales
    # a virtual screen for the benchmarks and for looking at the windows
    # (Xvfb itself, xvfb-run with xauth), xdotool to drive it
    xvfb xauth xdotool
    # xprop, to read what the windows ask of the window manager; xwininfo, where they lie
    x11-utils
    # a dark desktop style (Adwaita-Dark) for the windows to be drawn under
    adwaita-qt6
    # the tests of the exported PDF: pdftotext, pdftoppm; DejaVu, the one font set
    # of the sheet test without Arial (the run set's fontconfig makes do with
    # Liberation and brings no DejaVu)
    poppler-utils fonts-dejavu-core
    # the install check's validators of the desktop entry and the metainfo;
    # the design files' type checked (xmllint) and looked up as a desktop does
    # (xdg-mime, through File::MimeInfo) in a database that the run set's
    # shared-mime-info builds
    desktop-file-utils appstream libxml2-utils xdg-utils libfile-mimeinfo-perl
    # the fuzzer (clang's libFuzzer), the memory check, the system-call trace
    clang libclang-rt-14-dev valgrind strace
)

case "$purpose" in
run) packages=("${run_packages[@]}") ;;
deb) packages=("${run_packages[@]}" "${deb_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${deb_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [--list] [run|deb|test]" >&2
    exit 2
    ;;
esac

if [ -n "$list" ]; then
    [ "$purpose" = run ] || packages=("${packages[@]:${#run_packages[@]}}")
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || missing+=("$p")
done

# as_root COMMAND...: through sudo when not run as root. A minimal Debian has
# no sudo; there the set-up is run as root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "$0: sudo is not installed: run this as root" >&2
        exit 1
    fi
}

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The reading tests run once under a Russian locale, whose decimal separator is a comma.
if [ "$purpose" = test ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    as_root sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen
fi
