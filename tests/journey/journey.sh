#!/usr/bin/env bash
# A new user's first journey through the real program, in a real X window: sign in with real key presses at the local
# portal, let the cellar download, close the window, and expect exit status 0 with the cellar kept in the local file.
# Under the window manager, the window that a first start maximises must restore within the screen, and a window
# stored maximised must restore to the size it had last before, also when it was maximised again meanwhile.
# Then the program is started on local files that it cannot use, or only read: each time the box that says so must
# stay up until OK; after it the program either works on, or ends with a failure status, and never runs on without
# a window.
# Everything lives in a temporary home folder with an X server and a portal of its own, removed afterwards.
#   usage: journey.sh [--window-manager] TAVERNOL TAVERNOL-PORTAL
# With --window-manager, openbox manages the windows of a screen of 800 by 600, as on a desktop.
# With JOURNEY_SCREENS naming a folder, a picture of the screen is kept there at every step.
set -euo pipefail

usage="usage: $0 [--window-manager] TAVERNOL TAVERNOL-PORTAL"
window_manager=""
if [ "${1:-}" = --window-manager ]; then
    window_manager=openbox
    shift
fi
[ $# = 2 ] || { echo "$usage" >&2; exit 2; }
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
portal_pid="" xvfb_pid="" wm_pid="" app_pid=""

cleanup() {
    local pid
    for pid in "$app_pid" "$portal_pid" "$wm_pid" "$xvfb_pid"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    for pid in "$app_pid" "$portal_pid" "$wm_pid" "$xvfb_pid"; do
        [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    done
    [ ! -d "$work/home/.tavernol" ] || chmod -R u+rwX "$work/home/.tavernol"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM

# Shows what the logs and the screen hold, and ends the journey.
fail() {
    echo "journey: FAILED while $step: $*" >&2
    local log
    for log in tavernol.log portal.err xvfb.log wm.log frame.log; do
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

# The inside of the main window, as the window manager shows it: WIDTHxHEIGHT.
window_size() {
    xdotool getwindowgeometry --shell "$window" 2>/dev/null | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd x
}

window_resized_from() {
    still_running "$app_pid" tavernol
    [ "$(window_size)" != "$1" ]
}

# The window is maximised, and the window manager has given it the whole screen. The program itself marks the window
# maximised before showing it.
window_maximised() {
    still_running "$app_pid" tavernol
    python3 "$here/desktop.py" maximised "$window" && python3 "$here/desktop.py" fills "$window" 2>"$work/frame.log"
}

# The window and its title bar and borders are within the screen.
window_fits() {
    still_running "$app_pid" tavernol
    python3 "$here/desktop.py" fits "$window" 2>"$work/frame.log"
}

# restore_window WHAT
# Restores the maximised window and waits until the window manager has given it its normal size.
restore_window() {
    local maximised_size
    begin "restoring the $1"
    wait_for 20 "the window's maximising" window_maximised
    maximised_size=$(window_size)
    python3 "$here/desktop.py" restore "$window" || fail "the window could not be asked to restore"
    wait_for 20 "the window's restoring" window_resized_from "$maximised_size"
}

app_ended() {
    ! kill -0 "$app_pid" 2>/dev/null
}

# Closes the main window, as its close button would, and expects tavernol to end with status 0.
close_window() {
    local status=0
    python3 "$here/desktop.py" close "$window" || fail "the window could not be asked to close"
    wait_for 60 "the end of tavernol" app_ended
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" = 0 ] || fail "tavernol ended with status $status"
}

window_manager_ready() {
    still_running "$wm_pid" "$window_manager"
    python3 "$here/desktop.py" managed
}

# The box that tells what is wrong with the local file.
storage_box_shown() {
    still_running "$app_pid" tavernol
    box=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "^Your cellar's file\$" 2>/dev/null | head -n 1)
    [ -n "$box" ]
}

# The splash screen has closed, and the main window and the box are what is left.
only_window_and_box() {
    still_running "$app_pid" tavernol
    [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | sort)" = "$(printf '%s\n' "$window" "$box" | sort)" ]
}

# Runs in place of the shell, so that the program keeps its process id. The file permissions bind it as they bind a
# user, even when the journey runs as root.
exec_as_user() {
    if [ "$(id -u)" = 0 ]; then
        exec setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search -- "$@"
    fi
    exec "$@"
}

# What the local file and those beside it hold.
local_file() {
    local folder=$home/.tavernol
    ls -A "$folder" | grep '^data' || true
    if [ -d "$folder/data" ]; then ls -A "$folder/data"; elif [ -f "$folder/data" ]; then md5sum <"$folder/data"; fi
}

# start_on_bad_file WHAT OUTCOME
# Starts tavernol on the local file as it is, expects the box about it to stay up until OK, presses OK, and expects
# the OUTCOME: "ends" (in failure, leaving the file as it was) or "works" (the main window stays).
start_on_bad_file() {
    local what=$1 outcome=$2 before after status
    before=$(local_file)
    begin "starting tavernol on $what"
    exec_as_user "$tavernol" >"$work/tavernol.log" 2>&1 &
    app_pid=$!
    wait_for 30 "the main window's showing" main_window_shown
    wait_for 30 "the box about $what" storage_box_shown
    wait_for 20 "the splash screen's closing, with the box left up" only_window_and_box
    begin "pressing OK in the box about $what"
    timeout 10 xdotool windowfocus --sync "$box" || fail "the box did not take the keyboard"
    xdotool key Return
    if [ "$outcome" = ends ]; then
        wait_for 20 "the end of tavernol after the box" app_ended
        status=0
        wait "$app_pid" || status=$?
        app_pid=""
        [ "$status" != 0 ] || fail "tavernol ended with status 0 on $what"
        [ "$(local_file)" = "$before" ] || fail "tavernol changed the local file on $what"
    else
        wait_for 20 "the box's closing" main_window_alone
        begin "closing the window over $what"
        python3 "$here/desktop.py" close "$window" || fail "the window could not be asked to close"
        # A file that can only be read gets no final synchronisation, which could store nothing: the user has been
        # told once, and the window closes at once. The program then ends, whatever shows a moment later.
        wait_for 10 "the window's closing right after the close" window_gone_or_box_shown
        ! box_shown || fail "the close ran a synchronisation that showed the box about $what once more"
        wait_for 60 "the end of tavernol once its window has gone" app_ended
        status=0
        wait "$app_pid" || status=$?
        app_pid=""
        [ "$status" = 0 ] || fail "tavernol ended with status $status on $what"
    fi
}

# Told by the windows alone, as the program may end meanwhile.
box_shown() {
    ! app_ended &&
        [ -n "$(xdotool search --all --onlyvisible --pid "$app_pid" --name "^Your cellar's file\$" 2>/dev/null)" ]
}

window_gone_or_box_shown() {
    local shown
    app_ended && return 0
    shown=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true)
    ! grep -qx "$window" <<<"$shown" || box_shown
}

main_window_alone() {
    still_running "$app_pid" tavernol
    [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)" = "$window" ]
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
screen=1280x900x24
[ -z "$window_manager" ] || screen=800x600x24
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 20 "the X server's display number" first_line_of "$work/display"

export DISPLAY=:$(head -n 1 "$work/display") QT_QPA_PLATFORM=xcb
export HOME=$home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
unset XAUTHORITY WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS

if [ -n "$window_manager" ]; then
    begin "starting the window manager $window_manager"
    "$window_manager" --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    wait_for 20 "the window manager's start" window_manager_ready
fi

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

# A first start on an 800 by 600 screen fills it; restored, the window keeps its title bar and its bottom on the
# screen.
if [ -n "$window_manager" ]; then
    restore_window "window that the first start maximised"
    wait_for 20 "the restored window's fitting the screen" window_fits
fi

begin "closing the window"
close_window

begin "checking the local database"
python3 "$here/desktop.py" intact "$home/.tavernol/data" || fail "the local database is damaged"
stored=$(python3 "$here/desktop.py" bottles "$home/.tavernol/data") || fail "the local database could not be read"
[ "$stored" = "$bottle_count" ] || fail "the local database holds $stored bottles, not $bottle_count"

# restart_maximised_and_restore WIDTH HEIGHT
# Starts the program, which its settings open maximised, restores its window and expects that size back.
restart_maximised_and_restore() {
    begin "starting tavernol maximised, after a size of $1 by $2"
    "$tavernol" >"$work/tavernol.log" 2>&1 &
    app_pid=$!
    wait_for 30 "the main window's showing" main_window_shown
    wait_for 20 "the splash screen's closing" splash_gone
    restore_window "window stored maximised"
    [ "$(window_size)" = "$1x$2" ] || fail "the restored window is $(window_size), not $1x$2"
}

# Under a window manager, a window closed maximised opens maximised, and the manager's restore gives back the size
# it had before, which the next close keeps.
if [ -n "$window_manager" ]; then
    window_settings=$XDG_CONFIG_HOME/kvx_stock/general.conf
    printf '[General]\npos=@Point(40 30)\nsize=@Size(640 420)\nshowMaximized=true\n' >"$window_settings"
    restart_maximised_and_restore 640 420
    begin "resizing the window to 700 by 450, maximising it and closing it"
    xdotool windowsize "$window" 700 450
    wait_for 20 "the window's resizing" window_resized_from 640x420
    [ "$(window_size)" = 700x450 ] || fail "the resized window is $(window_size), not 700x450"
    python3 "$here/desktop.py" maximise "$window" || fail "the window could not be asked to maximise"
    wait_for 20 "the window's maximising" window_maximised
    close_window
    grep -qx 'size=@Size(700 450)' "$window_settings" && grep -qx 'showMaximized=true' "$window_settings" ||
        fail "the size before maximising was not kept: $(tr '\n' ' ' <"$window_settings")"
    restart_maximised_and_restore 700 450
    begin "closing the restored window"
    close_window
    grep -qx 'size=@Size(700 450)' "$window_settings" && grep -qx 'showMaximized=false' "$window_settings" ||
        fail "the window's size was not kept: $(tr '\n' ' ' <"$window_settings")"
fi

cp "$home/.tavernol/data" "$work/good-data"
chmod a-w "$home/.tavernol/data"
start_on_bad_file "a read-only file" works
cmp -s "$home/.tavernol/data" "$work/good-data" || fail "tavernol changed the read-only file"

rm -f "$home/.tavernol/data"
head -c 65536 /dev/urandom >"$home/.tavernol/data"
start_on_bad_file "a damaged file" ends

python3 "$here/desktop.py" foreign "$home/.tavernol/data.new" && mv "$home/.tavernol/data.new" "$home/.tavernol/data"
start_on_bad_file "another program's database" ends

rm -f "$home/.tavernol/data"
mkdir "$home/.tavernol/data"
start_on_bad_file "a folder in the file's place" ends
rmdir "$home/.tavernol/data"

chmod a-w "$home/.tavernol"
start_on_bad_file "a read-only folder without a file" ends
chmod u+w "$home/.tavernol"

echo "journey: passed in $SECONDS s"
