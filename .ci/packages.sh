# Sourced by every CI script: what a fresh Debian machine lacks, from
# Debian's archive.
export DEBIAN_FRONTEND=noninteractive
# The presets' tests run on every core (CMake 3.25's presets cannot
# name the core count themselves); a value already set is kept.
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# Adds a foreign architecture (i386 for wine32) unless it is there.
need_architecture() {
    dpkg --print-foreign-architectures | grep -qx "$1" || dpkg --add-architecture "$1"
}

# Installs the given packages that are not installed yet, after fetching
# the package lists (a fresh machine has none, or stale ones).
need_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "installing ${missing[*]}"
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}
