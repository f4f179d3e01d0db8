# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/test and scripts/demo.
HX_PACKAGES="build-essential cmake ninja-build qt6-base-dev cmark xvfb xauth imagemagick fonts-dejavu-core"

# Installs the Debian packages that are missing (nothing when all are there).
hx_install_packages() {
    local missing=()
    for p in $HX_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures (once) and builds into the given folder: every target, or only the ones named after it.
hx_build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    if [ $# -gt 0 ]; then
        cmake --build "$dir" --target "$@"
    else
        cmake --build "$dir"
    fi
}

# Configures (once) a build folder whose every target runs under AddressSanitizer (with its leak check)
# and UndefinedBehaviorSanitizer.
hx_configure_sanitized() {
    local dir=$1
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHANGARIX_SANITIZE=address,undefined
    fi
}
