#!/usr/bin/env bash
# Runs a program under settings made for the run in a folder of its own, so
# the machine needs no locale of its own for them. Usage:
#   under-locale.sh CHARSET PROGRAM [ARGUMENTS…]   Russian settings in that charset
#   under-locale.sh LOCALE PROGRAM [ARGUMENTS…]    e.g. ar_SA.UTF-8
# Exits 77 (skipped) when the locale cannot be made here, or, for Russian
# settings, when the C library has no Russian messages.
set -euo pipefail

setting=${1:?usage: under-locale.sh CHARSET|LOCALE PROGRAM [ARGUMENTS…]}
shift
case $setting in
*_*.*) input=${setting%%.*} charset=${setting#*.} ;;
*) input=ru_RU charset=$setting ;;
esac
if ! command -v localedef >/dev/null; then
    echo "SKIP: localedef is missing (the locales package brings it)"
    exit 77
fi
if [ "$input" = ru_RU ] && [ ! -e /usr/share/locale/ru/LC_MESSAGES/libc.mo ]; then
    echo "SKIP: the C library has no Russian messages here (libc-l10n)"
    exit 77
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
if ! localedef -i "$input" -f "$charset" "$folder/$input.$charset" >"$folder/localedef.log" 2>&1; then
    echo "SKIP: cannot make $input.$charset:"
    cat "$folder/localedef.log"
    exit 77
fi
LOCPATH=$folder LC_ALL=$input.$charset "$@"
