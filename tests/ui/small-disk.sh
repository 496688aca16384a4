# Sourced by the tests that save on a file system of their own (full-disk.sh).
#   own_small_disk SCRIPT [ARGUMENTS…]   run by SCRIPT with its own arguments:
#       runs SCRIPT again in a mount namespace of its own, so that the file
#       system goes with the test, where one can be made (not in a chroot,
#       whose root is no mount point; there the file system is mounted where
#       the test runs, and unmounted at the exit all the same); then mounts a
#       file system of 64 kB in memory, of mode 755, on a new folder and sets
#       disk to it. Exits 77 (skipped) unless run as root, or where root
#       cannot mount a file system.
own_small_disk() {
    local script=$1
    shift
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: only root makes the file system"
        exit 77
    fi
    if [ "${KALYX_IN_NAMESPACE:-}" != 1 ] && unshare -m --propagation private true 2>/dev/null; then
        exec env KALYX_IN_NAMESPACE=1 unshare -m --propagation private bash "$script" "$@"
    fi
    disk=$(mktemp -d)
    if ! mount -t tmpfs -o size=64k,mode=755 tmpfs "$disk"; then
        rmdir "$disk"
        echo "SKIP: cannot mount a file system here"
        exit 77
    fi
    trap 'umount "$disk"; rmdir "$disk"' EXIT
}
