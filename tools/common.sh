# Shared by ./run and ./check. Sourced with $root set to the checkout.

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Installs the packages of packages.txt that are missing.
install_packages() {
    local package missing=() sudo=()
    for package in $(sed 's/#.*//' "$root/packages.txt"); do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing ${missing[*]}"
    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || fail "sudo is not there; install these packages as root: ${missing[*]}"
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq || fail "the package lists could not be updated"
    # What apt and dpkg print is shown only when they fail.
    local log
    log=$(mktemp)
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        fail "these packages could not be installed: ${missing[*]}"
    fi
    rm -f "$log"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    (cd "$root" && cmake --preset "$preset" --log-level=WARNING >/dev/null) || fail "the build could not be configured"
    (cd "$root" && cmake --build --preset "$preset" ${1:+--target "$@"}) || fail "the build failed"
}
