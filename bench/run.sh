#!/usr/bin/env bash
# Runs the benchmarks on software GL and prints each figure beside its goal; the status is 1 if one is missed.
# All of them take about five minutes and want an idle machine, so each is headed by the load it met. To run
# only some: bench/run.sh fight scroll. `bench/run.sh build` times a clean build and the tests after it; it
# takes every core that CMAKE_BUILD_PARALLEL_LEVEL allows and a fresh folder, so it runs only when named.
set -euo pipefail
source "$(dirname "$0")/../tools/setup.sh"

install_missing "${play_packages[@]}" "${test_packages[@]}" "${baker_packages[@]}"
configure build -DMORVANE_TESTS=ON
build build benchmarks

# print_figure NAME SECONDS [GOAL]: a line as the benchmarks print theirs; with a goal, one that must not exceed it
print_figure() {
    printf '  %-50s%9.0f s   ' "$1" "$2"
    if (($# < 3)); then
        echo
        return
    fi
    local verdict=ok
    awk -v value="$2" -v goal="$3" 'BEGIN { exit !(value <= goal) }' || verdict=MISSED
    printf ' at most  %-6s %s\n' "$3" "$verdict"
    [[ $verdict == ok ]]
}

# print_load: the load average, which makes a timing worth less the further it is above the number of cores
print_load() {
    printf '  load %s on %s cores\n' "$(cut -d' ' -f1-3 /proc/loadavg)" "$(nproc)"
}

# time_command FILE COMMAND...: runs it and writes its wall, user and system seconds into FILE
time_command() {
    local TIMEFORMAT='%R %U %S'
    { time "${@:2}" 2>&3; } 3>&2 2>"$1"
}

# A clean build with no compiler cache, then the tests, beside the goals of a machine with 8 cores.
bench_build() {
    local folder=build-clean times
    local parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
    echo "build: a clean build without ccache, $parallel jobs at once (the goals are for 8 cores), then the tests"
    print_load
    rm -rf "${root:?}/$folder"
    times=$(mktemp)
    export CCACHE_DISABLE=1
    time_command "$times" bash -c "source '$root/tools/setup.sh' &&
        configure $folder -DMORVANE_TESTS=ON -DMORVANE_BAKER=ON && build $folder"
    read -r wall user system <"$times"
    local ok=0
    print_figure "clean build, wall time" "$wall" 240 || ok=1
    print_figure "clean build, processor time (user and system)" "$(awk "BEGIN { print $user + $system }")"
    print_load
    time_command "$times" run_tests "$folder" >"$root/$folder/tests.log" || ok=1
    read -r wall user system <"$times"
    grep 'tests passed' "$root/$folder/tests.log" | sed 's/^/  /'
    print_figure "the tests after it, wall time" "$wall" 180 || ok=1
    print_figure "the tests, processor time (user and system)" "$(awk "BEGIN { print $user + $system }")"
    print_load
    rm -f "$times"
    return $ok
}

(($#)) || set -- $("$root/build/benchmarks" --list)
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null
status=0
for name in "$@"; do
    if [[ $name == build ]]; then
        bench_build || status=1
        continue
    fi
    print_load
    # A process each, so that none inherits another's memory. One that needs a session bus gets its own, on
    # which the desktop's services never answer. The sound servers' benchmark makes its own sound servers.
    bus=()
    [[ $name != silent && $name != sound ]] || bus=("$root/tests/silent_bus/run.sh" "$root/build/silent_service")
    xvfb-run --auto-servernum --server-args='-screen 0 1280x1280x24' "${bus[@]}" "$root/build/benchmarks" "$name" ||
        status=1
done
exit $status
