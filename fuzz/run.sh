#!/usr/bin/env bash
# Builds the engine fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for a bounded time. New inputs go to a scratch folder; the seeds in fuzz/corpus
# are only read. A crashing input is written to build-fuzz/ and the script fails.
# Usage: fuzz/run.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
out=build-fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I textconv/engine/include textconv/engine/*.cc fuzz/engine_fuzzer.cc -o "$out/engine_fuzzer"
"$out/engine_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$out/" "$out/corpus" fuzz/corpus
