#!/usr/bin/env bash
# Fuzzes every reader of outside input (each fuzz/*Fuzzer.cpp) for SECONDS seconds each under
# AddressSanitizer and UndefinedBehaviorSanitizer, from its seeds in fuzz/corpus/<name>.
# New inputs go to build/fuzz/corpus/<name>, never into the repository's seeds; a failure's
# input is left in build/fuzz as crash-*.
# Usage: scripts/fuzz.sh SECONDS   (exit status 2: no clang with libFuzzer here)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS}

if ! command -v clang++ >/dev/null 2>&1 ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer -o /dev/null - >/dev/null 2>&1; then
  echo "+ no clang with libFuzzer here: the fuzzers are skipped"
  exit 2
fi

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSTORMRUNNER_FUZZ=ON -DSTORMRUNNER_SANITIZE=ON -DSTORMRUNNER_BUILD_TESTS=OFF \
  -DSTORMRUNNER_BUILD_BENCH=OFF >/dev/null
targets=()
for source in fuzz/*Fuzzer.cpp; do
  stem=$(basename "$source" Fuzzer.cpp)
  targets+=("$(echo "$stem" | sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' | tr '[:upper:]' '[:lower:]')")
done
cmake --build build/fuzz --target "${targets[@]/%/_fuzzer}"

for name in "${targets[@]}"; do
  # Save files are small; level and replay files may be longer.
  case $name in
    save_file) max_len=4096 ;;
    *) max_len=16384 ;;
  esac
  echo "+ fuzzing ${name}_fuzzer for $seconds s"
  mkdir -p "build/fuzz/corpus/$name"
  log="build/fuzz/${name}_fuzzer.log"
  # AddressSanitizer's store of freed memory (256 MB by default) would crowd the memory limit.
  if ! (cd build/fuzz && ASAN_OPTIONS="quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
      "./${name}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=512 \
      -malloc_limit_mb=64 -max_len="$max_len" -print_final_stats=1 "corpus/$name" \
      "../../fuzz/corpus/$name") > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "error: ${name}_fuzzer found a failure; the input is in build/fuzz/crash-*" >&2
    exit 1
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 2 "$log"
done
