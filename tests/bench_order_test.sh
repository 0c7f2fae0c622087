#!/bin/sh
# Runs benchmarks that start and end their own runs of the client in a shuffled order, several times each, and the
# openings of every page after the lobby's benchmark: each must run whatever ran before it.
# Usage: bench_order_test.sh BENCH
set -eu
bench=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

"$bench" --benchmark_filter='^(screens/battle_frame|screens/open_card_book/200|ui/chat_lines/100)' \
    --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.02 >"$out"
"$bench" --benchmark_filter='^(app/lobby_memory|screens/open_every_template)' >"$out"
grep -q 'open_every_template.* failed=0 ' "$out"
