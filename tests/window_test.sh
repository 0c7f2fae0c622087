#!/bin/sh
# Runs the client with or without a display and checks the size of its picture.
# Usage: window_test.sh CLIENT WxH [OPTION...]
set -eu
client=$1 size=$2
shift 2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

"$client" --documents "$folder" --size "$size" --frames 3 --screenshot "$folder/picture.png" "$@"
# A PNG holds its width and height from byte 16 on.
set -- $(od --endian=big -An -tu4 -j16 -N8 "$folder/picture.png")
test "$1x$2" = "$size"
