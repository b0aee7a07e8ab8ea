#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it with the arguments given.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"

install_missing "${play_packages[@]}"
[[ -f $root/build/build.ninja ]] || configure build -DMORVANE_TESTS=OFF -DMORVANE_BAKER=OFF
build build morvane playtest
exec "$root/build/morvane" "$@"
