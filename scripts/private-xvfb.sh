# Sourced by the scripts that need an X server of their own (bench/run.sh,
# tests/system/x11-windows.sh).
#
# start_private_xvfb DIR: starts Xvfb on a display number that the server
# picks itself, so that several can run at once; keeps its log in DIR, sets
# xvfb_pid and exports DISPLAY; XVFB_SCREEN sets the screen, 1280x1024x24
# unless given. Returns 1, with the log on stderr, when the server does not
# come up within ten seconds. The caller kills xvfb_pid.
start_private_xvfb() {
    local dir=$1
    # -noreset: by default the server resets when its last client leaves, and
    # a program started just then cannot connect.
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$dir/display")"
}
