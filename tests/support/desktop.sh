#!/usr/bin/env bash
# Runs a test program on an X screen of 800 by 600 whose windows openbox manages, as on a small desktop: its windows
# are then real X windows, which the window manager frames and places.
#   usage: desktop.sh PROGRAM [ARGUMENT...]
# TAVERNOL_TEST_DESKTOP tells the test support to keep the display rather than draw off the screen.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGUMENT...]" >&2; exit 2; }
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d -t tavernol-desktop.XXXXXX)
xvfb_pid="" wm_pid=""

cleanup() {
    local pid
    for pid in "$wm_pid" "$xvfb_pid"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    for pid in "$wm_pid" "$xvfb_pid"; do
        [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# wait_until WHAT COMMAND...
wait_until() {
    local what=$1 until=$((SECONDS + 20))
    shift
    until "$@"; do
        if [ "$SECONDS" -ge "$until" ]; then
            echo "desktop.sh: $what did not happen within 20 s" >&2
            tail -n 20 "$work"/*.log >&2 || true
            exit 1
        fi
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until "the X server's start" test -s "$work/display"
export DISPLAY=:$(head -n 1 "$work/display")
HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
wait_until "the window manager's start" python3 "$here/../journey/desktop.py" managed

status=0
TAVERNOL_TEST_DESKTOP=1 "$@" || status=$?
exit $status
