#!/usr/bin/env bash
# Tests of the two programs as processes. Usage: programs.sh BUILD_FOLDER TEST
set -euo pipefail
build=$1
data=$(mktemp -d)
started=()
trap 'kill "${started[@]}" 2>/dev/null || true; wait; rm -rf "$data"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null

fail() {
    echo "$*" >&2
    exit 1
}

# refuses WORDS COMMAND...: it ends with status 1 and one line that holds the words.
refuses() {
    local status=0 output
    output=$("${@:2}" 2>&1 </dev/null) || status=$?
    [[ $status == 1 && $output == "morvane: "*"$1"* && $output != *$'\n'* ]] ||
        fail "${*:2}: status $status, output: $output"
}

# Sets `DISPLAY` and `server`.
start_display() {
    rm -f "$data/display"
    mkfifo "$data/display"
    Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset "$@" >"$data/display" 2>/dev/null &
    server=$!
    started+=("$server")
    DISPLAY=:$(head -n 1 "$data/display")
    export DISPLAY
}

# Sets `game` and `window`.
start_game() {
    # As a desktop starts it: a test runner may have left SIGPIPE ignored.
    env --default-signal=PIPE "$build/morvane" --data-dir "$data/saves" &
    game=$!
    started+=("$game")
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Morvane$') || fail "no window opened"
}

bad_input_ends_with_one_line() {
    touch "$data/file"
    refuses "--frobnicate" "$build/morvane" --frobnicate
    refuses "cannot read" "$build/playtest" --config "$data/absent"
    refuses "/dev/null: it is not a plain file" "$build/playtest" --config /dev/null
    refuses 'the port "99999"' "$build/playtest" --server http://127.0.0.1:99999
    refuses "data folder" "$build/morvane" --data-dir "$data/file/saves"
    refuses "data folder" "$build/playtest" --data-dir /proc
    refuses "no display" "$build/morvane" --data-dir "$data/saves"
    DISPLAY=:4321 refuses "no display" "$build/morvane" --data-dir "$data/saves"
    start_display -extension GLX
    __EGL_VENDOR_LIBRARY_FILENAMES=/absent refuses "OpenGL" "$build/morvane" --data-dir "$data/saves"
}

playtest_answers_each_line_with_one() {
    printf 'wait 100\nnonsense\nshot %s\n' "$data/a shot.png" | "$build/playtest" --data-dir "$data/saves" >"$data/out"
    [[ $(grep -o '"ok":[a-z]*' "$data/out" | xargs) == "ok:true ok:false ok:true" ]] || fail "$(cat "$data/out")"
    [[ $(od -An -j16 -N8 -tu4 --endian=big "$data/a shot.png" | xargs) == "640 1136" ]] || fail "wrong size"
}

the_window_fits_the_desktop_and_signals_end_the_game() {
    start_display
    for signal in INT TERM; do
        start_game
        [[ $(xdotool getwindowgeometry "$window") == *406x720* ]] || fail "$(xdotool getwindowgeometry "$window")"
        refuses "URL was handed" "$build/morvane" --data-dir "$data/saves" morvane://code
        xdotool windowsize --sync "$window" 900 500
        [[ $signal == INT ]] || xdotool windowunmap --sync "$window"
        kill -s $signal "$game"
        wait "$game" || fail "SIG$signal ended the game with status $?"
    done

    # On a screen smaller than the window's least size, the whole window is still on it.
    kill "$server"
    start_display -screen 0 320x240x24
    start_game
    local geometry
    geometry=$(xdotool getwindowgeometry "$window")
    [[ $geometry =~ Geometry:\ ([0-9]+)x([0-9]+) ]] && ((BASH_REMATCH[1] <= 320 && BASH_REMATCH[2] <= 240)) ||
        fail "on a screen of 320x240: $geometry"
    kill "$game"
    wait "$game" || fail "SIGTERM ended the game with status $?"
}

# Each way of ending the game from outside saves first. The display that goes cannot be left with status 0.
clicks_reach_the_save_however_the_game_is_ended() {
    local way status
    for way in TERM HUP PIPE display window; do
        rm -rf "$data/saves"
        mkdir "$data/saves"
        # The newest migration key, so that none runs over what is written here.
        echo '"20170706105501"' >"$data/saves/json_schema_version.json"
        # Nothing may cover the field: neither the ruler's greeting nor a login bonus.
        echo '{"gameTutorial": true, "ocho": true}' >"$data/saves/tutorial.json"
        echo '{"ocho": "shoku", "lastLoginBonusCollectDate": {"year": 9999, "month": 1, "day": 1}}' >"$data/saves/fighter.json"
        start_display
        start_game
        xdotool mousemove --sync --window "$window" 203 270 click --repeat 12 --delay 100 1 sleep 1
        case $way in
        display) kill -s KILL "$server" && wait "$server" 2>/dev/null || true ;;
        window) "$build/destroy_window" "$window" ;;
        # A signal that the game does not handle must not end it: it ends only as SIGTERM ends it.
        PIPE) kill -s PIPE "$game" && sleep 0.5 && kill -s TERM "$game" ;;
        *) kill -s "$way" "$game" ;;
        esac
        status=0
        wait "$game" || status=$?
        [[ $status == $([[ $way == display ]] && echo 1 || echo 0) ]] || fail "$way: the game ended with status $status"
        grep -Eq '"tapCount": ?12\b' "$data/saves/fighter.json" || fail "$way: $(cat "$data/saves/fighter.json")"
        kill "$server" 2>/dev/null || true
    done
}

# first_to_end PID...: prints the first of them to end, within a minute
first_to_end() {
    local tries pid
    for ((tries = 0; tries < 600; ++tries)); do
        for pid in "$@"; do
            kill -0 "$pid" 2>/dev/null || {
                echo "$pid"
                return
            }
        done
        sleep 0.1
    done
    return 1
}

# Where the data folder cannot be locked (see tests/faults/lockless.cpp), two games started at the same moment
# still make one that plays and one that hands over its URL and ends; and a game that was killed, and so left its
# claim behind, keeps no later start out. The faults are preloaded, since the tests may run as root, whom a folder's
# mode does not stop.
one_game_to_a_folder_without_locks() {
    export LD_PRELOAD=$build/lockless.so ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
    local saves=$data/saves input=$data/input games ended playing status
    mkfifo "$input"
    for FAULTS in flock folder flock,folder; do
        export FAULTS
        rm -rf "$saves"
        games=()
        for n in 0 1; do
            "$build/playtest" --data-dir "$saves" morvane://code <"$input" >/dev/null 2>"$data/err$n" &
            games+=($!)
        done
        started+=("${games[@]}")
        exec 3>"$input"
        ended=$(first_to_end "${games[@]}") || fail "$FAULTS: both games play"
        playing=$((ended == games[0]))
        status=0
        wait "$ended" || status=$?
        [[ $status == 1 && $(<"$data/err$((1 - playing))") == *"already running"*"URL was handed"* ]] ||
            fail "$FAULTS: a start ended with status $status: $(cat "$data/err0" "$data/err1")"
        kill -0 "${games[playing]}" || fail "$FAULTS: neither game plays"
        grep -q "keeps other games out" "$data/err$playing" || fail "$FAULTS: $(<"$data/err$playing")"
        exec 3>&-
        wait "${games[playing]}" || fail "$FAULTS: the game ended with status $?"
        [[ ! -e $saves/.instance.lock ]] || fail "$FAULTS: the claim outlived its game"

        "$build/playtest" --data-dir "$saves" <"$input" >/dev/null 2>&1 &
        started+=($!)
        exec 3>"$input"
        timeout 60 bash -c "until [[ -e '$saves/.instance' ]]; do sleep 0.1; done" || fail "$FAULTS: no claim"
        kill -s KILL $!
        wait $! 2>/dev/null || true
        exec 3>&-
        [[ -e $saves/.instance.lock ]] || fail "$FAULTS: the killed game left no claim"
        "$build/playtest" --data-dir "$saves" </dev/null >/dev/null 2>"$data/err0" ||
            fail "$FAULTS: after a killed game: $(<"$data/err0")"
    done
}

# Two games in pid namespaces of their own, where the folder cannot be locked: each is process 1 in its own, and
# the claim of either names the namespace it was made in, so the other does not ask after its number.
one_game_to_a_folder_across_namespaces() {
    unshare --user --map-root-user --pid --fork --mount-proc true 2>/dev/null || {
        echo "this machine lets no one make a pid namespace: skipped" >&2
        return 0
    }
    # The leak checker cannot stop the threads of the first process of a namespace; the other tests look for leaks.
    export LD_PRELOAD=$build/lockless.so FAULTS=flock \
        ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0
    local saves=$data/saves input=$data/input games ended status
    mkfifo "$input"
    exec 3<>"$input"
    games=()
    for n in 0 1; do
        unshare --user --map-root-user --pid --fork --mount-proc --kill-child \
            "$build/playtest" --data-dir "$saves" <"$input" >/dev/null 2>"$data/err$n" 3>&- &
        games+=($!)
        started+=($!)
        # The first has claimed the folder before the second starts.
        ((n == 1)) || timeout 60 bash -c "until [[ -s '$saves/.instance.lock' ]]; do sleep 0.1; done" || fail "no claim"
    done
    ended=$(first_to_end "${games[@]}") || fail "both games play"
    status=0
    wait "$ended" || status=$?
    [[ $ended == "${games[1]}" && $status == 1 && $(<"$data/err1") == *"already running"* ]] ||
        fail "status $status: $(cat "$data/err0" "$data/err1")"
    exec 3>&-
    wait "${games[0]}" || fail "the game ended with status $?: $(<"$data/err0")"
}

# A start whose saved files cannot be read (see tests/faults/failing_disk.cpp) waits for a disk that wakes up
# within seconds and plays the whole save; one that never does ends in one line and changes nothing.
a_start_plays_the_whole_save_or_changes_nothing() {
    local saves=$data/saves copy=$data/copy
    mkdir "$saves"
    echo '"20170706105501"' >"$saves/json_schema_version.json"
    echo '{"gameTutorial": true, "ocho": true}' >"$saves/tutorial.json"
    echo '{"ocho": "shoku", "tapCount": 12, "lastLoginBonusCollectDate": {"year": 9999, "month": 1, "day": 1}}' \
        >"$saves/fighter.json"
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
    for lasting in 3000 ever; do
        rm -rf "$copy"
        cp -a "$saves" "$copy"
        local run=(env LD_PRELOAD="$build/failing_disk.so" FAILING_FOLDER="$copy" FAILING_FOR=$lasting
                   "$build/playtest" --data-dir "$copy")
        if [[ $lasting == ever ]]; then
            refuses "cannot read $copy/fighter.json (Input/output error), so the game ends without" \
                "${run[@]}"
            diff -r "$saves" "$copy" >&2 || fail "a start that could not read its save changed it"
        else
            printf 'suspend\n' | "${run[@]}" >/dev/null 2>"$data/err" || fail "$lasting ms: $(<"$data/err")"
            grep -Eq '"tapCount": ?12\b' "$copy/fighter.json" || fail "$lasting ms: $(cat "$copy/fighter.json")"
            ! compgen -G "$copy/*.damaged*" >/dev/null || fail "$lasting ms: $(ls "$copy")"
        fi
    done
}

"$2"
