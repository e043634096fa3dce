# The simulated tag reader of "./run --reader". Sourced after common.sh.

# Prints the "tavernol.conf" that the application reads, when there is one.
config_in_use() {
    local folder bin=$root/build/bin
    for folder in "$HOME/.tavernol" "$bin" "$bin/../../../ressource" "$bin/../../ressource" . /etc; do
        [ ! -f "$folder/tavernol.conf" ] || { echo "$folder/tavernol.conf" && return; }
    done
}

# with_simulated_reader COMMAND...
# Runs the command with the simulated reader plugged in. Its tags and its key are kept from one run to the next.
with_simulated_reader() (
    folder=$HOME/.tavernol/simulated-reader
    config=$HOME/.tavernol/tavernol.conf
    # Closed to other users, like the user folder that the application makes: it holds the key and the database.
    (umask 077 && mkdir -p "$folder")
    [ -s "$folder/key" ] || (umask 077 && od -An -N32 -tx1 /dev/urandom | tr -d ' \n' >"$folder/key")

    # The file of the user folder hides the others, so a new one starts with the settings in use until now.
    created=
    if [ ! -e "$config" ]; then
        created=yes
        in_use=$(config_in_use)
        (umask 077 && if [ -n "$in_use" ]; then cp "$in_use" "$config"; else touch "$config"; fi)
    fi
    # Of two equal keys the last one counts, so a real reader's settings stay in the file and return afterwards.
    withdraw_settings() { sed -i '/^; simulated reader$/,/^; end of simulated reader$/d' "$config"; }
    withdraw_settings
    [ -z "$(tail -c1 "$config")" ] || echo >>"$config"
    printf '; simulated reader\n[reader]\ndevice="%s"\nkey=%s\n; end of simulated reader\n' \
        "$folder/device" "$(cat "$folder/key")" >>"$config"

    echo 'Simulated tag reader: type "present 1001", "foreign 666" or "remove".'
    "$root/build/bin/tavernol-reader" --link "$folder/device" --tags "$folder/tags" --key-file "$folder/key" <&0 &
    reader=$!
    trap 'kill $reader 2>/dev/null; if [ -n "$created" ]; then rm -f "$config"; else withdraw_settings; fi' EXIT
    "$@" </dev/null
)
