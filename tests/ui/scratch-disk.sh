# Sourced by the tests of saving on a file system of their own. scratch_disk
# SCRIPT SIZE [ARGUMENTS…], called first by SCRIPT with its own path, runs
# SCRIPT again in a mount namespace of its own, so that what it mounts goes
# with the test, and there mounts a file system in memory of SIZE at $disk,
# unmounted on exit. In a chroot, whose root is no mount point, no such
# namespace can be made: there the file system is mounted where the test runs,
# and unmounted on exit all the same. Exits 77 (skipped) where root cannot
# mount one.

scratch_disk() {
    local script=$1 size=$2
    shift 2
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: only root makes the file system"
        exit 77
    fi
    if [ "${KALYX_IN_NAMESPACE:-}" != 1 ] && unshare -m --propagation private true 2>/dev/null; then
        exec env KALYX_IN_NAMESPACE=1 unshare -m --propagation private bash "$script" "$@"
    fi
    disk=$(mktemp -d)
    if ! mount -t tmpfs -o "size=$size,mode=755" tmpfs "$disk"; then
        rmdir "$disk"
        echo "SKIP: cannot mount a file system here"
        exit 77
    fi
    trap 'umount "$disk"; rmdir "$disk"' EXIT
}
