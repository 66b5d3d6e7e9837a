#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan into build-fuzz/ and runs
# each for SECONDS seconds, at most two at a time (FUZZ_JOBS to change that).
#
#   tools/fuzz.sh [--keep-going] SECONDS [TARGET...]
#   tools/fuzz.sh --build-only      builds the targets and runs nothing (./test.sh does this where
#                                   clang is present, so the targets keep compiling)
#                                   targets: fuzz_decode fuzz_image_size fuzz_margin_text fuzz_deflate_end
#
# The picture targets start from the pictures in tests/data/imageio, tests/data/hostile and
# tests/data/seeds (small public test pictures of every format), copied into
# build-fuzz/corpus/<target>/ (tests/data is never written); what libFuzzer learns stays there for
# the next run. A crash, leak, timeout (10 s), a process above 2 GiB resident or a single
# allocation above the decoding memory budget (2 GiB, see src/1-core/imageio/memory_budget.h) leaves the
# input in build-fuzz/findings/<target>/; replay one with build-fuzz/tests/fuzz/<target> FILE.
# Without --keep-going a target stops at its first finding; with it, the target runs in a child
# process (libFuzzer's -fork) that is restarted after each crash, out-of-memory or timeout, so one
# bad input does not end a long campaign. Each target's log is build-fuzz/logs/<target>.log and the
# last lines printed are the executions per target.
#
# FUZZ_SEEDS=WORD starts the picture targets from the files whose names contain WORD only (webp,
# heic, avif, jxl, ...), in their own corpus folder build-fuzz/corpus/<target>-WORD/, so one
# decoder gets the executions: FUZZ_SEEDS=jxl tools/fuzz.sh --keep-going 600 fuzz_decode
# For webp, heic, avif and jxl the targets also drop every input the format table gives to another
# decoder (tests/fuzz/fuzz_aim.h), and the last lines count the inputs the aimed decoder ran.
set -euo pipefail
cd "$(dirname "$0")/.."

keep_going=0
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  set -- 0
fi
if [ "${1:-}" = "--keep-going" ]; then
  keep_going=1
  shift
fi
seconds="${1:-}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh [--keep-going] SECONDS [TARGET...]" >&2
  exit 2
fi
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_decode fuzz_image_size fuzz_margin_text fuzz_deflate_end)
jobs="${FUZZ_JOBS:-2}"
# The decoding memory budget for the largest picture allowed, in MiB: no single allocation may
# exceed it (kMaxDecodeBudgetBytes in src/1-core/imageio/pipeline_limits.h).
budget_mb=2048

build=build-fuzz
# FUZZ_BUILT=1: the targets are built already (by --build-only, say under a build slot).
if [ "${FUZZ_BUILT:-0}" != 1 ]; then
tools/install-deps.sh --with-sanitizers
cmake -S . -B "$build" -G Ninja -Wno-dev \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DPICTANZA_SANITIZE=ON -DPICTANZA_CORE_ONLY=ON -DPICTANZA_FUZZ=ON >/dev/null
cmake --build "$build" -j 2 --target "${targets[@]}"
fi
[ "$build_only" = 1 ] && exit 0

mkdir -p "$build/logs"
seeds="${FUZZ_SEEDS:-}"
corpus_of() {  # corpus_of TARGET: the target's corpus folder
  if [ -n "$seeds" ] && [ "$1" != fuzz_margin_text ]; then echo "$build/corpus/$1-$seeds"; else echo "$build/corpus/$1"; fi
}

seed() {  # seed TARGET: fills the target's corpus folder with the starting inputs
  local corpus
  corpus="$(corpus_of "$1")"
  mkdir -p "$corpus"
  if [ "$1" = fuzz_margin_text ]; then
    local i=0
    for text in "10" "  -5" "+150px" '$ff' '-$7FFFFFFF' '%1011' '%102' "99999999999" "	 +0" "abc"; do
      printf '%s' "$text" >"$corpus/seed-$i"
      i=$((i + 1))
    done
  elif [ "$1" = fuzz_deflate_end ]; then
    # Raw deflate streams of the test pictures' bytes, at zlib's levels 1, 6 and 9.
    local file level
    for file in tests/data/imageio/*.*; do
      for level in 1 6 9; do
        python3 -c 'import sys, zlib; c = zlib.compressobj(int(sys.argv[2]), wbits=-15); sys.stdout.buffer.write(c.compress(open(sys.argv[1], "rb").read()[:60000]) + c.flush())' \
          "$file" "$level" >"$corpus/$(basename "$file")-$level.deflate"
      done
    done
  elif [ -n "$seeds" ]; then
    find tests/data/imageio tests/data/hostile tests/data/seeds -maxdepth 1 -type f -name "*$seeds*" \
      -exec cp -n {} "$corpus/" \;
  else
    cp -n tests/data/imageio/* tests/data/hostile/* tests/data/seeds/* "$corpus/" 2>/dev/null || true
  fi
}

run() {  # run TARGET
  local target="$1" max_len=65536
  [ "$target" = fuzz_margin_text ] && max_len=256
  seed "$target"
  mkdir -p "$build/findings/$target"
  local keep=()
  [ "$keep_going" = 1 ] && keep=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
  local count="$build/logs/$target$suffix.count"
  rm -f "$count"
  PICTANZA_FUZZ_FORMAT="$seeds" PICTANZA_FUZZ_COUNT="$(pwd)/$count" \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb="$budget_mb" \
      -timeout=10 -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/findings/$target/" \
      "${keep[@]}" "$(corpus_of "$target")" >"$build/logs/$target$suffix.log" 2>&1 && echo 0 >"$build/logs/$target$suffix.rc" \
      || echo $? >"$build/logs/$target$suffix.rc"
}

suffix="${seeds:+-$seeds}"
executions() {  # executions TARGET: the count from the final statistics, or else the last status line
  local log="$build/logs/$1$suffix.log" runs
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{s += $2} END {if (NR) print s}')
  [ -z "$runs" ] && runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  echo "${runs:-?}"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  echo "fuzzing $target for $seconds s"
  run "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
  echo "$target$suffix: $(executions "$target") executions"
  if [ -f "$build/logs/$target$suffix.count" ]; then
    echo "$target$suffix: $(awk '{s += $1} END {print s + 0}' "$build/logs/$target$suffix.count") of them on the $seeds decoder"
  fi
  findings=$(find "$build/findings/$target" -type f | wc -l)
  [ "$findings" -gt 0 ] && echo "$target: $findings inputs in $build/findings/$target/" >&2
  case "$(cat "$build/logs/$target$suffix.rc")" in
    0) ;;
    72) echo "$target: interrupted before its time was up" >&2 ;;  # libFuzzer's exit code on a signal
    *) echo "$target: FOUND A PROBLEM, see $build/logs/$target$suffix.log and $build/findings/$target/" >&2
       status=1 ;;
  esac
done
exit $status
