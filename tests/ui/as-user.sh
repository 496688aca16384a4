#!/usr/bin/env bash
# Runs a program as an ordinary user, for what root is never refused: run as
# root, it drops to the user nobody with a runtime folder of that user's own;
# run as anyone else, it runs the program as it is. Usage: as-user.sh PROGRAM
# [ARGUMENTS…]. Exits 77 (skipped) when root cannot drop here.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
if ! command -v setpriv >/dev/null || ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    echo "SKIP: cannot run as the user nobody here"
    exit 77
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chown 65534:65534 "$runtime"
chmod 700 "$runtime"
# The program must be readable by that user where it lies.
if ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$1"; then
    echo "SKIP: the user nobody cannot run $1 where it lies"
    exit 77
fi
setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent XDG_RUNTIME_DIR="$runtime" "$@"
