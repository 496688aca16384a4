# What the packaging checks share; sourced by each of them. A temporary folder
# $work, removed when the check ends; fail, which reports a failed check and
# counts it without stopping, so that one run shows every fault; and finish,
# which ends the check with its verdict.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Exits with status 1 when any check failed; else prints the line given.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$*"
}
