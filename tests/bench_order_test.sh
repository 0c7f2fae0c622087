#!/bin/sh
# Runs benchmarks that start and end their own runs of the client, or servers and folders of their own, in a shuffled
# order, several times each: each must run whatever ran before it.
# Usage: bench_order_test.sh BENCH
set -eu
"$1" --benchmark_filter='^(screens/battle_frame|screens/guide_placement|screens/open_card_book/200|ui/chat_lines/100|app/lobby_memory|patch/bare_fetch/50)' \
    --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.02 >/dev/null
