#!/usr/bin/env bash
# Runs the benchmarks on software GL and prints each figure beside its goal; the status is 1 if one is missed.
# All of them take about five minutes and want an idle machine. To run only some: bench/run.sh fight scroll
set -euo pipefail
source "$(dirname "$0")/../tools/setup.sh"

install_missing "${play_packages[@]}" "${test_packages[@]}" "${baker_packages[@]}"
configure build -DMORVANE_TESTS=ON
build build benchmarks

(($#)) || set -- $("$root/build/benchmarks" --list)
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null
status=0
for name in "$@"; do
    # A process each, so that none inherits another's memory.
    xvfb-run --auto-servernum --server-args='-screen 0 1280x1280x24' "$root/build/benchmarks" "$name" || status=1
done
exit $status
