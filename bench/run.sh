#!/usr/bin/env bash
# Builds Stowmaster optimised and prints the benchmark table: picture loading against a full
# decode, start-up against a minimal Qt dialog, and check over 10,000 load models against cat.
# Figures are medians of whole-process runs taken in turn; quote the ratios, not the seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target stowmaster-bench stowmaster-bench-picture \
    stowmaster-bench-startup stowmaster-cli stowmaster-demo-folder
exec build-bench/bench/stowmaster-bench "$@"
