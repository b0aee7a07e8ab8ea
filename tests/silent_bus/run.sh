#!/usr/bin/env bash
# Runs a program on a session bus of its own, where a service that never answers holds the names of the keyring
# and of the notifications, in a home folder of its own. The file named by MORVANE_SILENT_CALLS lists the calls
# that reached the service. Usage: run.sh SILENT_SERVICE PROGRAM [ARGUMENT...]
set -euo pipefail
home=$(mktemp -d)
started=()
trap 'kill "${started[@]}" 2>/dev/null || true; wait; rm -rf "$home"' EXIT

mkfifo "$home/address"
dbus-daemon --session --nofork --nopidfile --print-address=1 >"$home/address" 2>/dev/null &
started+=($!)
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$home/address")
export DBUS_SESSION_BUS_ADDRESS
"$1" org.freedesktop.secrets org.freedesktop.Notifications >"$home/calls" &
started+=($!)
until dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.Notifications | grep -q true; do
    kill -0 "${started[1]}" || exit 1
    sleep 0.05
done

# MORVANE_SILENT_BUS is the bus's process, for a test that ends it.
export HOME=$home/home XDG_STATE_HOME=$home/home/state MORVANE_SILENT_CALLS=$home/calls MORVANE_SILENT_BUS=${started[0]}
unset XDG_RUNTIME_DIR
mkdir "$HOME"
"${@:2}"
