#!/usr/bin/env bash
# Destroys the client's window from outside, as a desktop may, rather than asking it to close: the client must end as
# a close ends it, with status 0 and no error.
# Usage: window_taken_test.sh CLIENT STANDIN   (under xvfb-run, with xdotool)
set -euo pipefail
client=$1 standin=$2
folder=$(mktemp -d)
standin_pid= client_pid=
finish() {
    [[ -n $client_pid ]] && kill "$client_pid" 2>/dev/null
    [[ -n $standin_pid ]] && kill "$standin_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$folder"
}
trap finish EXIT
fail() {
    echo "window_taken_test: $*" >&2
    echo "--- client" >&2 && tail -n 40 "$folder/client.log" >&2
    exit 1
}

"$standin" --state "$folder/state" >"$folder/ports" 2>"$folder/standin.log" &
standin_pid=$!
for _ in $(seq 200); do
    [[ -s $folder/ports ]] && break
    sleep 0.05
done
"$client" --documents "$folder/documents" --size 960x640 --ports "$(head -n 1 "$folder/ports")" >"$folder/client.log" 2>&1 &
client_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^ZQD$' | head -n 1) || fail "no window came up"
# The title page draws and fetches its patch meanwhile.
sleep 3
kill -0 "$client_pid" 2>/dev/null || fail "the client ended before its window was taken away"
xdotool windowclose "$window"
for _ in $(seq 150); do
    kill -0 "$client_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$client_pid" 2>/dev/null && fail "the client did not end without its window"
status=0
wait "$client_pid" || status=$?
client_pid=
((status == 0)) || fail "the client ended with status $status"
! grep -E '^X Error|^\[Error\]' "$folder/client.log" || fail "the client reported an error"
echo "window_taken_test: the client ended without its window"
