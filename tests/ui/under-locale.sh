#!/usr/bin/env bash
# Runs a program under Russian settings in the given charset, with a locale
# made for the run in a folder of its own, so the machine needs none of its
# own in that charset. Usage: under-locale.sh CHARSET PROGRAM [ARGUMENTS…].
# Exits 77 (skipped) when the locale cannot be made here or the C library
# has no Russian messages.
set -euo pipefail

charset=${1:?usage: under-locale.sh CHARSET PROGRAM [ARGUMENTS…]}
shift
if ! command -v localedef >/dev/null; then
    echo "SKIP: localedef is missing (the locales package brings it)"
    exit 77
fi
if [ ! -e /usr/share/locale/ru/LC_MESSAGES/libc.mo ]; then
    echo "SKIP: the C library has no Russian messages here (libc-l10n)"
    exit 77
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
if ! localedef -i ru_RU -f "$charset" "$folder/ru_RU.$charset" >"$folder/localedef.log" 2>&1; then
    echo "SKIP: cannot make ru_RU.$charset:"
    cat "$folder/localedef.log"
    exit 77
fi
LOCPATH=$folder LC_ALL=ru_RU.$charset "$@"
