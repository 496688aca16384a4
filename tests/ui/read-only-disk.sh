#!/usr/bin/env bash
# Runs a test of saving over a file on a file system mounted read-only: a
# file system of 64 kB in memory, mounted in a mount namespace of its own so
# that it goes with the test, holding a sheet of 20 000 bytes, then mounted
# again read-only. Usage: read-only-disk.sh PROGRAM [ARGUMENTS…]. Exits 77
# (skipped) where root cannot mount a file system.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: only root makes the file system"
    exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
if [ "${KALYX_IN_NAMESPACE:-}" != 1 ]; then
    if ! unshare -m --propagation private true 2>/dev/null; then
        echo "SKIP: no mount namespace here"
        exit 77
    fi
    exec env KALYX_IN_NAMESPACE=1 unshare -m --propagation private bash "$here/read-only-disk.sh" "$@"
fi

disk=$(mktemp -d)
if ! mount -t tmpfs -o size=64k,mode=755 tmpfs "$disk"; then
    rmdir "$disk"
    echo "SKIP: cannot mount a file system here"
    exit 77
fi
trap 'umount "$disk"; rmdir "$disk"' EXIT
head -c 20000 /dev/urandom >"$disk/sheet.pdf"
mount -o remount,ro "$disk"
KALYX_READ_ONLY_DISK=$disk "$@"
