# What play.sh, test.sh and .ci/run share: the Debian 12 packages, and the build. To be sourced.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

play_packages=(
    g++ cmake ninja-build pkgconf
    libsdl2-dev libsdl2-image-dev libpng-dev libjpeg-dev libgles-dev libegl1 libegl-mesa0 libgl1-mesa-dri libglm-dev
    libfreetype-dev libfontconfig-dev fonts-klee fonts-kouzan-mouhitsu fonts-dejavu-core
    libopenal-dev libasound2-dev libmpg123-dev
    nlohmann-json3-dev libfmt-dev libcli11-dev
    libcurl4-openssl-dev libssl-dev ca-certificates liblitehtml-dev libgumbo-dev
    libsecret-1-dev libnotify-dev libx11-dev xdg-utils
)
test_packages=(
    libgtest-dev libgmock-dev libcpp-httplib-dev zlib1g-dev
    xvfb xauth xdotool dbus gnome-keyring tzdata pulseaudio libasound2-plugins
)
baker_packages=(librsvg2-dev libcairo2-dev libxml2-dev)

# install_missing PACKAGE...
install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian; the build needs the likes of: $*" >&2
        return
    fi
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Abbrev}' "$package" 2>/dev/null) == *ii* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Installing them needs root, and there is no sudo: as root, run apt-get install ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# configure FOLDER [CMAKE_OPTION...]
configure() {
    cmake -S "$root" -B "$root/$1" -G Ninja --log-level=WARNING "${@:2}" >&2
}

# build FOLDER [TARGET...]
build() {
    cmake --build "$root/$1" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${2:+--target "${@:2}"} >&2
}

# run_tests FOLDER [CTEST_OPTION...]
run_tests() {
    ctest --test-dir "$root/$1" --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --output-on-failure \
        --no-tests=error "${@:2}"
}
