# Sourced by the tests that run the program on a virtual X11 screen of their
# own (x11-windows.sh, scale-factor.sh).
#   require_x11_tools TOOL...  exits 77 (skipped) unless Xvfb and the tools are there
#   start_x11                  makes the folder work (with a runtime folder in it)
#                              and starts Xvfb on a display of its own; at the
#                              exit the program of pid kalyx, Xvfb and work go
#   visible_window TITLE       the id of the visible window of that title,
#                              polled for up to 20 s; nothing when there is none
# shellcheck source=../../scripts/private-xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-xvfb.sh"

require_x11_tools() {
    local tool
    for tool in Xvfb "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/setup-debian.sh installs it)"
            exit 77
        fi
    done
}

work=
xvfb_pid=
kalyx=
stop_x11() {
    [ -z "$kalyx" ] || kill "$kalyx" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ -z "$work" ] || rm -rf "$work"
}

start_x11() {
    work=$(mktemp -d)
    trap stop_x11 EXIT
    # A display number of our own: Xvfb reports the one it took.
    start_private_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
    mkdir -m 700 "$work/runtime"
}

# A search can fail on its own while it walks the windows, when one of them
# (the splash handing over) goes away under it, so every round is a new search.
# xdotool matches the title in the charset of its own settings, where the
# POSIX settings a minimal machine starts in have no Cyrillic: it searches
# under C.UTF-8, which every Debian has.
visible_window() {
    local deadline=$((SECONDS + 20)) id
    while ((SECONDS < deadline)); do
        id=$(LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.2
    done
}
