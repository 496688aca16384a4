#!/usr/bin/env bash
# Runs a test of saving over a file on a file system mounted read-only: a
# file system of 64 kB in memory (scratch-disk.sh) holding a sheet of 20 000
# bytes, then mounted again read-only. Usage: read-only-disk.sh PROGRAM
# [ARGUMENTS…]. Exits 77 (skipped) where root cannot mount a file system.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-disk.sh"
scratch_disk "$here/read-only-disk.sh" 64k "$@"
head -c 20000 /dev/urandom >"$disk/sheet.pdf"
mount -o remount,ro "$disk"
KALYX_READ_ONLY_DISK=$disk "$@"
