#!/usr/bin/env bash
# Runs a program as an ordinary user, for what root is never refused: run as
# root, it drops to the user nobody with a folder of that user's own, its
# runtime folder and a copy of the program in it, so that the program runs
# wherever the build lies (a clone in /root, of mode 700, too); run as anyone
# else, it runs the program as it is. Usage: as-user.sh PROGRAM [ARGUMENTS…].
# Exits 77 (skipped) when root cannot drop here.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if ! command -v setpriv >/dev/null || ! "${as_nobody[@]}" true 2>/dev/null; then
    echo "SKIP: cannot run as the user nobody here"
    exit 77
fi
own=$(mktemp -d)
trap 'rm -rf "$own"' EXIT
mkdir -m 700 "$own/runtime"
program=$own/$(basename "$1")
cp "$1" "$program"
chown -R 65534:65534 "$own"
chmod 700 "$own"
shift
cd "$own"
"${as_nobody[@]}" env HOME=/nonexistent XDG_RUNTIME_DIR="$own/runtime" "$program" "$@"
