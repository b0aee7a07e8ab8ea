#!/usr/bin/env bash
# Runs a program beside a keyring of its own, on a session bus of its own. Usage: run.sh PROGRAM
set -euo pipefail

if [[ ${1:-} != --inside ]]; then
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home" dbus-run-session -- "$0" --inside "$@"
    exit
fi

gnome-keyring-daemon --foreground --unlock --components=secrets < <(printf password) >/dev/null &
daemon=$!
trap 'kill "$daemon"; wait' EXIT
until dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.secrets | grep -q true; do
    sleep 0.05
done
MORVANE_THROWAWAY_KEYRING=1 "${@:2}"
