#!/usr/bin/env bash
# Runs a test of saving on a full disk: a file system of 64 kB in memory,
# mounted in a mount namespace of its own so that it goes with the test (where
# none can be made, in the test's own, and unmounted at the end), holding two
# folders with a sheet of 20 000 bytes in each: «closed», root's with mode
# 755, which takes no new file from the user nobody but whose sheet that user
# may write, and «open», the user's own. The disk is then filled, and the test
# runs as that user (as-user.sh). Usage: full-disk.sh PROGRAM [ARGUMENTS…].
# Exits 77 (skipped) where root cannot mount a file system.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: only root makes the file system"
    exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
# In a chroot, whose root is no mount point, no private mount namespace can be made.
if [ "${KALYX_IN_NAMESPACE:-}" != 1 ] && unshare -m --propagation private true 2>/dev/null; then
    exec env KALYX_IN_NAMESPACE=1 unshare -m --propagation private bash "$here/full-disk.sh" "$@"
fi

disk=$(mktemp -d)
if ! mount -t tmpfs -o size=64k,mode=755 tmpfs "$disk"; then
    rmdir "$disk"
    echo "SKIP: cannot mount a file system here"
    exit 77
fi
trap 'umount "$disk"; rmdir "$disk"' EXIT
for folder in closed open; do
    mkdir -m 755 "$disk/$folder"
    head -c 20000 /dev/urandom >"$disk/$folder/sheet.pdf"
    chown 65534:65534 "$disk/$folder/sheet.pdf"
done
chown 65534:65534 "$disk/open"
# Filled to the last block; dd ends when the disk is full.
dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null || true
KALYX_FULL_DISK=$disk bash "$here/as-user.sh" "$@"
