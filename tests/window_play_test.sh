#!/usr/bin/env bash
# Plays the client a little in a real window, with real mouse and key events: a guest signs in from the title
# page and agrees to the terms, the lobby is reached, and the back key and the leave question end the client cleanly.
# With "taken-away", the window is then destroyed from outside rather than asked to close, as a desktop may do, and the
# client must end just as cleanly, closing its connections as it does when it quits.
# Usage: window_play_test.sh CLIENT STANDIN [taken-away]   (under xvfb-run, with xdotool)
set -euo pipefail
client=$1 standin=$2 ending=${3:-leave}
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
    echo "window_play_test: $*" >&2
    echo "--- client" >&2 && tail -n 40 "$folder/client.log" >&2
    echo "--- stand-in" >&2 && tail -n 20 "$folder/standin.log" >&2
    exit 1
}

"$standin" --state "$folder/state" >"$folder/ports" 2>"$folder/standin.log" &
standin_pid=$!
for _ in $(seq 200); do
    [[ -s $folder/ports ]] && break
    sleep 0.05
done
ports=$(head -n 1 "$folder/ports")
[[ $ports =~ control=([0-9]+) ]] || fail "the stand-in named no control port"
control=${BASH_REMATCH[1]}

# One command to the stand-in's control port, one line back.
ask() {
    exec 3<>"/dev/tcp/127.0.0.1/$control"
    printf '%s\n' "$*" >&3
    local reply
    read -r reply <&3
    exec 3<&-
    printf '%s\n' "$reply"
}

# The window is 960 x 640 pixels: two thirds of the layout's 1440 x 960 units.
width=960 height=640
"$client" --documents "$folder/documents" --size "${width}x$height" --ports "$ports" >"$folder/client.log" 2>&1 &
client_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^ZQD$' | head -n 1) || fail "no window came up"

# A tap at a point of the layout, in units from its top left corner.
tap() {
    kill -0 "$client_pid" 2>/dev/null || fail "the client has ended before the tap at $1 $2"
    xdotool mousemove --window "$window" $(($1 * width / 1440)) $(($2 * height / 960))
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep "${3:-1.5}"
}
# Waits until the stand-in has had a request so many times.
expect_count() {
    for _ in $(seq 100); do
        [[ $(ask count "$1") == "ok $2" ]] && return 0
        sleep 0.2
    done
    fail "the stand-in had $1 $(ask count "$1" | sed 's/^ok //') times, not $2"
}

# Whether the stand-in has had a request so many times within two seconds.
counted_soon() {
    for _ in $(seq 10); do
        [[ $(ask count "$1") == "ok $2" ]] && return 0
        sleep 0.2
    done
    return 1
}

# Taps the points in turn, round after round, until the stand-in has had a request so many times: on a busy machine a
# page's buttons or a popup may come late, and a tap before them lands on what lies beneath.
tap_until() {
    local request=$1 count=$2 points=("${@:3}") i
    for _ in $(seq 20); do
        for ((i = 0; i < ${#points[@]}; i += 2)); do
            tap "${points[i]}" "${points[i + 1]}" 0.2
        done
        counted_soon "$request" "$count" && return 0
    done
    fail "the stand-in had $request $(ask count "$request" | sed 's/^ok //') times, not $count"
}

# Taps the points one at a time, in turn, until the stand-in has had a request so many times: for boxes that a touch
# ticks and a second touch clears. A touch that came before the boxes is lost, and as long as the touches that land
# take the boxes in turn, all of them are soon ticked together.
tap_each_until() {
    local request=$1 count=$2 points=("${@:3}") i
    for _ in $(seq 20); do
        for ((i = 0; i < ${#points[@]}; i += 2)); do
            tap "${points[i]}" "${points[i + 1]}" 0
            counted_soon "$request" "$count" && return 0
        done
    done
    fail "the stand-in had $request $(ask count "$request" | sed 's/^ok //') times, not $count"
}

# The title page first fetches the sample patch; its buttons come once the downloads have stopped.
last= still=0
for _ in $(seq 240); do
    now=$(ask count /patch)
    if [[ $now == "$last" && $now != "ok 0" ]]; then ((++still)); else still=0; fi
    ((still >= 6)) && break
    last=$now
    sleep 0.5
done
((still >= 6)) || fail "the patch downloads did not end ($last)"
sleep 1
expect_count C2G_AccountLogin 0
# "Play as guest", and "Yes" to the guest question signs in; a touch beside the question is held by its shade.
tap_until C2G_AccountLogin 1 920 839 859 577
sleep 1.5
tap_each_until C2G_AccountAgree 1 161 745 759 745 # both "I agree" boxes of the terms
sleep 2
tap_until C2G_CheckUpdateData 1 720 700 # "Touch to start"; the lobby asks for what has changed on its arrival
sleep 2

if [[ $ending == taken-away ]]; then
    xdotool windowclose "$window"
    for _ in $(seq 150); do
        kill -0 "$client_pid" 2>/dev/null || break
        sleep 0.1
    done
    way="without its window"
else
    # In the lobby the back key asks whether to leave; "Yes" ends the client. On a busy machine the lobby may still be
    # arriving, so the question is asked again until the client has ended.
    for _ in $(seq 10); do
        xdotool key --window "$window" Escape
        sleep 1.5
        # A "Yes" of the round before may still be ending the client.
        kill -0 "$client_pid" 2>/dev/null || break
        tap 859 577 0
        for _ in $(seq 30); do
            kill -0 "$client_pid" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    way="after the leave question"
fi
kill -0 "$client_pid" 2>/dev/null && fail "the client did not end $way"
status=0
wait "$client_pid" || status=$?
client_pid=
((status == 0)) || fail "the client ended with status $status"
# Either way the client quits alike: it closes its game connection, and nothing went wrong on the way.
grep -q 'OnDisconnected.*ClientQuit' "$folder/client.log" || fail "the client did not close its game connection"
! grep -E '^X Error|^\[Error\]' "$folder/client.log" || fail "the client reported an error"
echo "window_play_test: signed in, reached the lobby and ended $way"
