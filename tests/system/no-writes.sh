#!/usr/bin/env bash
# The program writes no file and opens no internet connection. It is started
# headless under strace, with a home and a runtime folder of its own, and left
# running for 5 seconds, past the splash's hand-over to the main window. The
# trace then must show
#   - no file opened for writing, created, removed, renamed, linked or changed
#     outside the toolkit's own folders (listed below), and
#   - no AF_INET or AF_INET6 socket at all (local AF_UNIX sockets are fine).
# Usage: no-writes.sh PROGRAM. Exits 77 (skipped) when strace is missing or
# cannot trace here.
set -euo pipefail

program=${1:?usage: no-writes.sh PROGRAM}
seconds=5

if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed (scripts/setup-debian.sh installs it)"
    exit 77
fi
if ! strace -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace processes here"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runtime=$work/runtime
home=$work/home
mkdir -m 700 "$runtime" "$home" "$work/cwd"

# The folders the toolkit may write to:
#   the runtime folder, which Qt makes sure exists (mkdir with mode 0700);
#   fontconfig's cache folders, which it opens for reading and writing, and
#   where it writes the cache of a font folder that has none or a stale one:
#   the system's when run as root, else the user's. For the user's it also
#   makes ~/.cache and sets its mode.
allowed_dirs="$runtime:$home/.cache/fontconfig:$home/.fontconfig:/var/cache/fontconfig"
cache_parent=$home/.cache

environment=(PATH=/usr/bin:/bin LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
             XDG_RUNTIME_DIR="$runtime" HOME="$home")
for passed in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    if [ -n "${!passed:-}" ]; then environment+=("$passed=${!passed}"); fi
done

log=$work/trace
status=0
(cd "$work/cwd" && env -i "${environment[@]}" \
    strace -f -y -e trace=%file,%network,fchdir,clone,clone3,fork,vfork -o "$log" -- timeout -k 2 "$seconds" "$program") \
    >"$work/output" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    echo "FAIL: the program ended with status $status before the $seconds seconds were up:"
    cat "$work/output"
    exit 1
fi
# Under load strace may split the call into an unfinished line and a resumed
# one of the same process; either way it has to end in success.
started=$(awk -v call="execve(\"$program\"," '
    index($0, call) { if ($0 ~ / = 0$/) ok = 1; else pending[$1] = 1; next }
    ($1 in pending) && /<\.\.\. execve resumed>/ && / = 0$/ { ok = 1 }
    END { print ok ? "yes" : "no" }' "$log")
if [ "$started" != yes ]; then
    echo "FAIL: the trace does not show the program started; its first calls:"
    head -n 20 "$log"
    exit 1
fi

awk -v cwd="$work/cwd" -v allowed_dirs="$allowed_dirs" -v cache_parent="$cache_parent" '
function normal(path, base,    parts, n, i, out, k, stack) {
    if (path !~ /^\//)
        path = base "/" path
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".")
            continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        stack[++k] = parts[i]
    }
    out = ""
    for (i = 1; i <= k; i++)
        out = out "/" stack[i]
    return out == "" ? "/" : out
}
function inside(path, dirs,    n, i, list) {
    n = split(dirs, list, ":")
    for (i = 1; i <= n; i++)
        if (path == list[i] || index(path, list[i] "/") == 1)
            return 1
    return 0
}
function report(why) {
    print "FAIL: " why ": " $0
    failed = 1
}
BEGIN {
    changing = "^(creat|mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|" \
               "symlinkat|mknod|mknodat|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|" \
               "futimesat|utimensat|setxattr|lsetxattr|removexattr|lremovexattr)$"
}
# A new process starts in the working folder of the one that made it.
/(clone|clone3|fork|vfork)(\(| resumed>)/ && match($0, /= [0-9]+$/) {
    cwdOf[substr($0, RSTART + 2)] = ($1 in cwdOf) ? cwdOf[$1] : cwd
}
/resumed>/ { next }     # the arguments were on the line that began the call
{
    call = $0
    sub(/^[0-9]+ +/, "", call)
    if (!match(call, /^[a-z0-9_]+\(/))
        next
    name = substr(call, 1, RLENGTH - 1)
    args = substr(call, RLENGTH + 1)
    sub(/\) += .*$/, "", args)
    pid = $1
    base = (pid in cwdOf) ? cwdOf[pid] : cwd

    # Follow the working folder, against which plain relative paths are read.
    if (name == "chdir" && call ~ /\) += 0$/ && match(args, /"([^"\\]|\\.)*"/))
        cwdOf[pid] = normal(substr(args, RSTART + 1, RLENGTH - 2), base)
    if (name == "fchdir" && call ~ /\) += 0$/ && match(args, /<[^>]*>/))
        cwdOf[pid] = substr(args, RSTART + 1, RLENGTH - 2)

    if (name == "socket" && args ~ /^AF_INET6?,/)
        report("internet socket")
    if (args ~ /sa_family=AF_INET6?[,}]/)
        report("internet address")

    writes = name ~ changing
    if (name ~ /^open(at|at2)?$/ && args ~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE/)
        writes = 1
    # Making sure that a folder exists changes nothing when it does.
    if (!writes || (name ~ /^mkdir/ && call ~ /= -1 EEXIST /))
        next
    ++changes
    # Every path argument must lie in an allowed folder; a path relative to a
    # directory descriptor is read against the folder strace names for it (-y).
    rest = args
    first = 1
    while (match(rest, /"([^"\\]|\\.)*"/)) {
        before = substr(rest, 1, RSTART - 1)
        path = substr(rest, RSTART + 1, RLENGTH - 2)
        rest = substr(rest, RSTART + RLENGTH)
        isTarget = first && name ~ /^symlink/      # what a symbolic link points to is no path written
        first = 0
        if (isTarget)
            continue
        dir = base
        if (match(before, /(AT_FDCWD|[0-9]+)<[^>]*>, $/)) {
            dir = substr(before, RSTART, RLENGTH)
            sub(/^[^<]*</, "", dir)
            sub(/>, $/, "", dir)
        }
        path = normal(path, dir)
        if (inside(path, allowed_dirs) || (name ~ /^(mkdir|chmod|fchmodat)/ && path == cache_parent))
            continue
        report("written outside the toolkit'"'"'s folders")
    }
}
END {
    if (!failed)
        printf "%d calls that write, all in the toolkit'"'"'s folders\n", changes
    exit failed
}
' "$log" || {
    echo "The program was run as: ${environment[*]} $program"
    exit 1
}
echo "PASS: no file written outside the toolkit's folders, no internet socket ($(wc -l <"$log") calls traced)"
