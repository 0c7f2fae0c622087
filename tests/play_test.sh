#!/usr/bin/env bash
# Plays ./play as a newcomer would, with the client drawing a few frames unseen: the sample account asked for is the
# one that plays, and without one the new account that the tutorial begins with, each from a folder of its own; a
# wrong name is answered with the right ones, and the screen shows only the build's progress, the ports and the log
# files, while the logs hold the rest.
# Usage: play_test.sh   (after the release build, as ./check makes it)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export ZQD_PLAY_FOLDER=$folder/play
fail() {
    echo "play_test: $*" >&2
    exit 1
}

# The optimised build is made before the tests, so ./play builds nothing: a test of how it plays must not wait on a
# rebuild. Configured as ./play configures it, the build would run no compile or link, or the test ends at once
# with the reason that ninja gives for the first of them.
cmake --preset release --log-level=WARNING >"$folder/configure" 2>&1 || fail "the optimised build does not configure: $(cat "$folder/configure")"
# A dry run stops at the check of the folders' files, which always runs; so that check runs for real, and the dry run
# reads a copy of the build's rules, which no step makes.
ninja -C build/release build.ninja >"$folder/dry" 2>&1 || fail "ninja: $(cat "$folder/dry")"
cp build/release/build.ninja "$folder/dry.ninja"
ninja -C build/release -f "$folder/dry.ninja" -n -d explain zqd-client zqd-standin zqd-pack >"$folder/dry" 2>&1 ||
    fail "ninja: $(cat "$folder/dry")"
if grep -Eq '^\[[0-9]+/[0-9]+\] (Building|Linking)' "$folder/dry"; then
    fail "./play would build again, as ninja explains: $(grep '^ninja explain' "$folder/dry" | head -n 5)"
fi

status=0
./play --account nobody >"$folder/out" 2>&1 || status=$?
((status == 2)) || fail "an unknown account ended with status $status"
grep -q 'There is no sample account "nobody"; there are: .*veteran' "$folder/out" || fail "no list of the accounts: $(cat "$folder/out")"

# Without an account the game begins as a new player would meet it: as the account that has begun no tutorial.
for account in veteran novice; do
    chosen=(--account "$account")
    [[ $account == novice ]] && chosen=()
    ./play "${chosen[@]}" --frames 90 --no-display >"$folder/out" 2>&1 || fail "./play ${chosen[*]} failed: $(cat "$folder/out")"
    grep -q "Playing as \"$account\" from $ZQD_PLAY_FOLDER/$account/" "$folder/out" || fail "$account is not the one that plays: $(cat "$folder/out")"
    [[ -d $ZQD_PLAY_FOLDER/$account/documents && -d $ZQD_PLAY_FOLDER/$account/state ]] || fail "$account has no folder of its own"
    ! grep -Eq '^\[[0-9]+/[0-9]+\] (Building|Linking)' "$ZQD_PLAY_FOLDER/build.log" ||
        fail "./play built again: $(grep -E '^\[[0-9]+/[0-9]+\]' "$ZQD_PLAY_FOLDER/build.log" | head -n 3)"
    lines=$(wc -l <"$folder/out")
    ((lines <= 8)) || fail "the screen got $lines lines: $(cat "$folder/out")"
    ! grep -q '^ALSA lib\|^AL lib\|^\[Warning\]\|^\[Info\]' "$folder/out" || fail "chatter on the screen: $(cat "$folder/out")"
    for log in build standin client; do
        [[ -f $ZQD_PLAY_FOLDER/$log.log ]] || fail "no $log.log"
    done
done
# The second account left the first one's progress where it was.
[[ -d $ZQD_PLAY_FOLDER/veteran/documents ]] || fail "the veteran's folder is gone"

# A link to the clone, or to the script itself, leads to the same build: nothing is built again.
ln -s "$PWD" "$folder/clone"
ln -s "$PWD/play" "$folder/play-link"
for script in "$folder/clone/play" "$folder/play-link"; do
    "$script" --account veteran --frames 1 --no-display >"$folder/out" 2>&1 || fail "$script failed: $(cat "$folder/out")"
    ! grep -Eq '^\[[0-9]+/[0-9]+\] (Building|Linking)' "$ZQD_PLAY_FOLDER/build.log" ||
        fail "$script built again: $(grep -E '^\[[0-9]+/[0-9]+\]' "$ZQD_PLAY_FOLDER/build.log" | head -n 3)"
done

# An account that starts without game files shares those of one whose patch went through, and no others.
mkdir -p "$ZQD_PLAY_FOLDER/veteran/documents/zqddatane/bundle" "$ZQD_PLAY_FOLDER/outlaw/documents/zqddatane"
echo checked >"$ZQD_PLAY_FOLDER/veteran/documents/zqddatane/bundle/shared.vexpak"
: >"$ZQD_PLAY_FOLDER/veteran/documents/zqdpatchne.xml"
rm -f "$ZQD_PLAY_FOLDER/outlaw/documents/zqdpatchne.xml"
rm -rf "$ZQD_PLAY_FOLDER/novice"
./play --account novice --frames 1 --no-display >"$folder/out" 2>&1 || fail "./play --account novice failed: $(cat "$folder/out")"
grep -q 'Sharing the game files that [a-z]* downloaded' "$folder/out" || fail "no files shared: $(cat "$folder/out")"
! grep -q 'that outlaw downloaded' "$folder/out" || fail "the files of an unfinished patch were shared"
[[ -d $ZQD_PLAY_FOLDER/novice/documents/zqddatane && -f $ZQD_PLAY_FOLDER/novice/documents/zqdpatchne.xml ]] ||
    fail "the novice has no copy of the game files and their list"
./play --account novice --frames 1 --no-display >"$folder/out" 2>&1 || fail "./play --account novice failed again: $(cat "$folder/out")"
! grep -q 'Sharing' "$folder/out" || fail "files shared over those of the novice: $(cat "$folder/out")"
echo "play_test: each account played from its own folder, quietly"
