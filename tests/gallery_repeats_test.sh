#!/bin/sh
# Draws the forge's effects of the gallery twice, once after the other item effects and once alone, and expects the
# same pictures: every random source starts from its seed for each picture, whatever was drawn before.
# Usage: gallery_repeats_test.sh DRIVER
set -eu
driver=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

"$driver" --gallery "$folder/after" --size 1440x960 --only UI_Item
"$driver" --gallery "$folder/alone" --size 1440x960 --only UI_ItemMake
found=0
for picture in "$folder"/alone/1440x960/*.png; do
    cmp "$picture" "$folder/after/1440x960/$(basename "$picture")"
    found=$((found + 1))
done
test "$found" -ge 3
