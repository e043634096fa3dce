#!/usr/bin/env bash
# A new user's first journey through the real program, in a real X window: sign in with real key presses at the local
# portal, let the cellar download, close the window, and expect exit status 0 with the cellar kept in the local file.
# Everything lives in a temporary home folder with an X server and a portal of its own, removed afterwards.
#   usage: journey.sh TAVERNOL TAVERNOL-PORTAL
# With JOURNEY_SCREENS naming a folder, a picture of the screen is kept there at every step.
set -euo pipefail

[ $# = 2 ] || { echo "usage: $0 TAVERNOL TAVERNOL-PORTAL" >&2; exit 2; }
tavernol=$(readlink -f "$1")
portal=$(readlink -f "$2")
here=$(dirname "$(readlink -f "$0")")

bottle_count=50
login=journey
password=$(head -c 10 /dev/urandom | base32 | tr '[:upper:]' '[:lower:]')
limit=180
deadline=$((SECONDS + limit))
title='^MORVANE Tavernol v'

step="preparing"
work=$(mktemp -d -t tavernol-journey.XXXXXX)
portal_pid="" xvfb_pid="" app_pid=""

cleanup() {
    local pid
    for pid in "$app_pid" "$portal_pid" "$xvfb_pid"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    for pid in "$app_pid" "$portal_pid" "$xvfb_pid"; do
        [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM

# Shows what the logs and the screen hold, and ends the journey.
fail() {
    echo "journey: FAILED while $step: $*" >&2
    local log
    for log in tavernol.log portal.err xvfb.log; do
        if [ -s "$work/$log" ]; then
            echo "--- last lines of $log" >&2
            tail -n 20 "$work/$log" >&2
        fi
    done
    if [ -n "$xvfb_pid" ] && command -v import >/dev/null && import -window root "$PWD/journey-failure.png" 2>/dev/null
    then
        echo "journey: the screen at that moment is in $PWD/journey-failure.png" >&2
    fi
    exit 1
}

begin() {
    step=$1
    echo "journey: $step (at $SECONDS s)"
    if [ -n "${JOURNEY_SCREENS:-}" ] && [ -n "$app_pid" ]; then
        screens=$((${screens:-0} + 1))
        import -window root "$JOURNEY_SCREENS/$screens-${step%% *}.png" || true
    fi
}

# wait_for SECONDS WHAT COMMAND...
# Runs the command until it succeeds; the journey fails when it has not within that time or the overall limit.
wait_for() {
    local seconds=$1 what=$2 until
    shift 2
    until=$((SECONDS + seconds))
    [ "$until" -le "$deadline" ] || until=$deadline
    until "$@"; do
        [ "$SECONDS" -lt "$until" ] || fail "$what did not happen within $seconds s (or the overall $limit s)"
        sleep 0.1
    done
}

first_line_of() {
    [ -s "$1" ] && [ -z "$(tail -c 1 "$1")" ]
}

still_running() {
    if ! kill -0 "$1" 2>/dev/null; then
        local status=0
        wait "$1" || status=$?
        fail "$2 ended unexpectedly with status $status"
    fi
}

main_window_shown() {
    still_running "$app_pid" tavernol
    window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$title" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# The splash screen has no WM_NAME to search by: it has gone when the main window is the only one on the screen.
splash_gone() {
    still_running "$app_pid" tavernol
    [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)" = "$window" ]
}

# Whether a connection to the portal is open or was lately closed, as the kernel lists it.
portal_contacted() {
    still_running "$app_pid" tavernol
    awk -v port=":$(printf '%04X' "${host##*:}")" '
        $4 != "0A" && (substr($2, length($2) - 4) == port || substr($3, length($3) - 4) == port) { found = 1 }
        END { exit !found }' /proc/net/tcp
}

bottles_stored() {
    still_running "$app_pid" tavernol
    [ "$(python3 "$here/desktop.py" bottles "$home/.tavernol/data" 2>/dev/null)" = "$bottle_count" ]
}

app_ended() {
    ! kill -0 "$app_pid" 2>/dev/null
}

begin "starting the portal with an account of $bottle_count bottles"
"$portal" --data "$work/portal" add-user "$login" <<<"$password" >/dev/null || fail "the account could not be created"
"$portal" --data "$work/portal" fill "$login" "$bottle_count" >/dev/null || fail "the cellar could not be filled"
"$portal" --data "$work/portal" serve --port 0 >"$work/portal.out" 2>"$work/portal.err" &
portal_pid=$!
wait_for 20 "the portal's address" first_line_of "$work/portal.out"
host=$(head -n 1 "$work/portal.out")
host=${host#http://}

begin "preparing the home folder for the portal at $host"
home=$work/home
mkdir -p "$home" "$work/config" "$work/share" "$work/cache"
mkdir -m 700 "$home/.tavernol" "$work/runtime"
printf '[network]\nhost=%s\n' "$host" >"$home/.tavernol/tavernol.conf"

begin "starting the X server"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 20 "the X server's display number" first_line_of "$work/display"

export DISPLAY=:$(head -n 1 "$work/display") QT_QPA_PLATFORM=xcb
export HOME=$home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
unset XAUTHORITY WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS

begin "starting tavernol on display $DISPLAY"
"$tavernol" >"$work/tavernol.log" 2>&1 &
app_pid=$!
wait_for 30 "the main window's showing" main_window_shown
# The login page gives its login field the focus before the application asks the portal for its latest version.
begin "waiting for the login page"
wait_for 20 "the splash screen's closing" splash_gone
wait_for 20 "the version check at the portal" portal_contacted
timeout 10 xdotool windowfocus --sync "$window" || fail "the window did not take the keyboard"

begin "signing in as $login"
xdotool type --delay 20 "$login"
xdotool key Tab
xdotool type --delay 20 "$password"
xdotool key Return

begin "downloading the cellar"
wait_for 60 "the download of the $bottle_count bottles" bottles_stored

begin "closing the window"
python3 "$here/desktop.py" close "$window" || fail "the window could not be asked to close"
wait_for 60 "the end of tavernol" app_ended
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 0 ] || fail "tavernol ended with status $status"

begin "checking the local database"
python3 "$here/desktop.py" intact "$home/.tavernol/data" || fail "the local database is damaged"
stored=$(python3 "$here/desktop.py" bottles "$home/.tavernol/data") || fail "the local database could not be read"
[ "$stored" = "$bottle_count" ] || fail "the local database holds $stored bottles, not $bottle_count"

echo "journey: passed in $SECONDS s"
