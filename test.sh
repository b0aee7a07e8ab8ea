#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests; they need no display and no sound card.
# Arguments go to CTest: ./test.sh -R models
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"

install_missing "${play_packages[@]}" "${test_packages[@]}" "${baker_packages[@]}"
configure build -DMORVANE_TESTS=ON -DMORVANE_BAKER=ON ${MORVANE_WERROR:+"-DMORVANE_WERROR=$MORVANE_WERROR"}
build build
run_tests build "$@"
