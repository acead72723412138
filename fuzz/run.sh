#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer),
# writes the seed corpus and runs each target for SECONDS (default 60). New inputs found are
# kept in build-fuzz/corpus/, so later runs go on from there; a crash leaves its input in
# build-fuzz/ and makes this script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTOWMASTER_FUZZ=ON -DSTOWMASTER_EDITOR=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"
build-fuzz/fuzz/fuzz_make_seeds build-fuzz/seeds

for target in load_model:load-model json_import:json; do
    name=${target%%:*} seeds=${target##*:}
    mkdir -p "build-fuzz/corpus/$name"
    echo "== fuzz_$name for ${seconds}s"
    (cd build-fuzz && ASAN_OPTIONS=detect_leaks=1 "fuzz/fuzz_$name" -max_total_time="$seconds" \
        -print_final_stats=1 -max_len=4096 "corpus/$name" "seeds/$seeds" 2>&1 \
        | grep -v -E '^(#[0-9]+|"|###### |INFO: |\s*NEW_FUNC)')
done
