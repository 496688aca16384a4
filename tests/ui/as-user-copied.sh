#!/usr/bin/env bash
# Runs a test that puts the good sketch files beside its executable as an
# ordinary user (as-user.sh, which runs a copy of the program in a folder of
# that user's own): run as root, the sketch files of the source tree are
# copied to a folder that user can read, named to the test in
# KALYX_SKETCH_SOURCE_DIR, so that a tree the user may not reach (a clone in
# /root) serves too. Usage: as-user-copied.sh PROGRAM [ARGUMENTS…]. Exits 77
# (skipped) as as-user.sh does.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
sketches=$(mktemp -d)
trap 'rm -rf "$sketches"' EXIT
cp -R "$here/../../PIC" "$sketches/"
chmod -R a+rX "$sketches"
KALYX_SKETCH_SOURCE_DIR=$sketches bash "$here/as-user.sh" "$@"
