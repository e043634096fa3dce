# The simulated tag reader of "./run --reader". Sourced after common.sh.

# with_simulated_reader COMMAND...
# Runs the command with the simulated reader plugged in. Its tags and its key are kept from one run to the next.
with_simulated_reader() (
    folder=$HOME/.tavernol/simulated-reader
    config=$HOME/.tavernol/tavernol.conf
    mkdir -p "$folder"
    [ -s "$folder/key" ] || (umask 077 && od -An -N32 -tx1 /dev/urandom | tr -d ' \n' >"$folder/key")

    # Of two equal keys the last one counts, so a real reader's settings stay in the file and return afterwards.
    withdraw_settings() { sed -i '/^; simulated reader$/,/^; end of simulated reader$/d' "$config"; }
    touch "$config"
    withdraw_settings
    [ -z "$(tail -c1 "$config")" ] || echo >>"$config"
    printf '; simulated reader\n[reader]\ndevice="%s"\nkey=%s\n; end of simulated reader\n' \
        "$folder/device" "$(cat "$folder/key")" >>"$config"

    echo 'Simulated tag reader: type "present 1001", "foreign 666" or "remove".'
    "$root/build/bin/tavernol-reader" --link "$folder/device" --tags "$folder/tags" --key-file "$folder/key" <&0 &
    reader=$!
    trap 'kill $reader 2>/dev/null; withdraw_settings; [ -s "$config" ] || rm "$config"' EXIT
    "$@" </dev/null
)
