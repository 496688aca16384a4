#!/usr/bin/env bash
# The packages scripts/run.sh installs, with everything they depend on, hold
# nothing that only the tests need: no package of the test set, and none of
# the test, benchmark, fuzzing, tracing or packaging tools. The dependencies
# are followed through every alternative, so a tool that any path pulls in
# counts. Recommends are not followed: the set-up installs without them.
# Usage: lean-run-set.sh SETUP_SCRIPT. Exits 77 (skipped) when apt knows no
# packages here (apt-get update not run).
set -euo pipefail

setup=${1:?usage: lean-run-set.sh SETUP_SCRIPT}

mapfile -t run_set < <("$setup" --list run)
mapfile -t test_only < <("$setup" --list test)
[ ${#run_set[@]} -gt 0 ] || { echo "FAIL: the run set is empty"; exit 1; }

if ! apt-cache show "${run_set[0]}" >/dev/null 2>&1; then
    echo "SKIP: apt knows no package ${run_set[0]}; apt-get update has not been run"
    exit 77
fi

closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${run_set[@]}" | grep -v '^ ' | sort -u)

# Every package the set itself names must be known, or apt would refuse them all.
for p in "${run_set[@]}"; do
    grep -qxF "$p" <<<"$closure" || { echo "FAIL: apt does not know $p of the run set"; exit 1; }
done

# What the test set adds to the run set, and tools that neither set needs.
never=(clang valgrind strace lintian fakeroot libgtest-dev libgmock-dev googletest libbenchmark-dev)
# A font, no tool: one of fontconfig's alternatives for its font need, which
# the run set meets with Liberation. The test set brings it for the sheet test
# under DejaVu alone.
alternative_only=(fonts-dejavu-core)
failures=0
for p in $(printf '%s\n' "${test_only[@]}" "${never[@]}" | sort -u | grep -vxF -f <(printf '%s\n' "${alternative_only[@]}")); do
    if grep -qxF "$p" <<<"$closure"; then
        echo "FAIL: the run set pulls in $p"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "The run set (${run_set[*]}) and its $(wc -l <<<"$closure") packages hold no test tool"
