#!/usr/bin/env bash
# Runs a test of saving on a full disk: a file system of 64 kB in memory
# (scratch-disk.sh), holding two folders with a sheet of 20 000 bytes in
# each: «closed», root's with mode 755, which takes no new file from the user
# nobody but whose sheet that user may write, and «open», the user's own. The
# disk is then filled, and the test runs as that user (as-user.sh). Usage:
# full-disk.sh PROGRAM [ARGUMENTS…]. Exits 77 (skipped) where root cannot
# mount a file system.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-disk.sh"
scratch_disk "$here/full-disk.sh" 64k "$@"
for folder in closed open; do
    mkdir -m 755 "$disk/$folder"
    head -c 20000 /dev/urandom >"$disk/$folder/sheet.pdf"
    chown 65534:65534 "$disk/$folder/sheet.pdf"
done
chown 65534:65534 "$disk/open"
# Filled to the last block; dd ends when the disk is full.
dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null || true
KALYX_FULL_DISK=$disk bash "$here/as-user.sh" "$@"
