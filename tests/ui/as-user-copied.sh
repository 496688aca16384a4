#!/usr/bin/env bash
# Runs a test that writes beside its executable as an ordinary user: the
# program is copied into a folder of that user's own and run there through
# as-user.sh. Usage: as-user-copied.sh PROGRAM [ARGUMENTS…]. Exits 77
# (skipped) as as-user.sh does.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$1" "$folder/"
chown -R 65534:65534 "$folder"
chmod 755 "$folder"
program="$folder/$(basename "$1")"
shift
bash "$here/as-user.sh" "$program" "$@"
