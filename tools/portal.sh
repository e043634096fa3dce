# The local portal of ./run. Sourced after common.sh.

portal_program=$root/build/bin/tavernol-portal
default_host=127.0.0.1:8470

# Prints the host named by the first "tavernol.conf" of the application's search path.
configured_host() {
    local folder bin=$root/build/bin
    for folder in "$HOME/.tavernol" "$bin" "$bin/../../../ressource" "$bin/../../ressource" . /etc; do
        [ -f "$folder/tavernol.conf" ] || continue
        sed -n '/^\[network\]/,/^\[/s/^ *host *=//p' "$folder/tavernol.conf" | tail -n1 | tr -d '" \r'
        return
    done
}

# add_generated_account DATA LOGIN
add_generated_account() {
    local password
    password=$(head -c 10 /dev/urandom | base32 | tr '[:upper:]' '[:lower:]')
    "$portal_program" --data "$1" add-user "$2" <<<"$password" >/dev/null || fail "the account could not be created"
    printf 'Sign in with this account. The password is not shown again.\n  login:    %s\n  password: %s\n' \
        "$2" "$password"
    printf 'The portal keeps its data in this folder, the DIR of its commands (tavernol-portal --help):\n  %s\n' "$1"
}

# add_typed_account DATA
add_typed_account() {
    local login password again
    echo "Choose the account with which you will sign in."
    while read -rp "Login: " login && IFS= read -rsp "Password: " password && echo &&
        IFS= read -rsp "Password again: " again && echo; do
        if [ "$password" != "$again" ]; then
            echo "The passwords differ."
        elif "$portal_program" --data "$1" add-user -- "$login" <<<"$password" >/dev/null; then
            return
        fi
    done
    fail "no account was created"
}

# start_portal DATA PORT
# Sets portal_pid, and portal_host once the portal answers. Fails when it does not start.
start_portal() {
    local address output
    exec {output}< <(exec "$portal_program" --data "$1" serve --port "$2")
    portal_pid=$!
    read -r address <&"$output" && portal_host=${address#http://}
}

stop_portal() {
    [ -z "${portal_pid:-}" ] || { kill "$portal_pid" && wait "$portal_pid"; } 2>/dev/null || true
}

# with_local_portal COMMAND...
# Runs the command with the user's own portal, unless the settings name another one.
with_local_portal() {
    local host data=${XDG_DATA_HOME:-$HOME/.local/share}/tavernol/portal
    host=$(configured_host)
    if [ "${host:-$default_host}" = "$default_host" ]; then
        if [ ! -e "$data/has-account" ]; then
            if [ -t 0 ]; then add_typed_account "$data"; else add_generated_account "$data" "$(id -un)"; fi
            (umask 077 && touch "$data/has-account")
        fi
        trap stop_portal EXIT
        start_portal "$data" "${default_host#*:}" || echo "Going on with whatever answers at $default_host." >&2
    fi
    "$@"
}

# write_demo_dashboard DATA
# Gives the portal the news of tools/demo-dashboard.json, where @DAY+N@ and @DAY-N@ stand for the dates N days from
# and before today.
write_demo_dashboard() {
    local sample=$root/tools/demo-dashboard.json placeholder dates=()
    for placeholder in $(grep -o '@DAY[+-][0-9]*@' "$sample" | sort -u); do
        dates+=(-e "s/$placeholder/$(date -d "${placeholder:4:-1} days" +%F)/g")
    done
    sed "${dates[@]}" "$sample" >"$1/dashboard.json"
}

# with_demo_portal COMMAND...
# Runs the command in a home folder of its own, with a portal of its own. Both are removed afterwards.
with_demo_portal() {
    demo=$(mktemp -d -t tavernol-demo.XXXXXX)
    trap 'stop_portal; rm -rf "$demo"' EXIT
    add_generated_account "$demo/portal" demo
    "$portal_program" --data "$demo/portal" fill demo 300 >/dev/null
    "$portal_program" --data "$demo/portal" add-cellarman demo "Les Chais du Port" >/dev/null
    write_demo_dashboard "$demo/portal"
    start_portal "$demo/portal" 0 || fail "the portal did not start"

    mkdir -m 700 "$demo/.tavernol"
    printf '[network]\nhost=%s\n' "$portal_host" >"$demo/.tavernol/tavernol.conf"
    export XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority}
    export HOME=$demo XDG_CONFIG_HOME=$demo/.config
    "$@"
}
