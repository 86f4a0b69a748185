#!/usr/bin/env bash
# scripts/fuzz.sh [TARGET...]   builds the fuzz targets with clang and runs each for FUZZ_SECONDS
#                               (600), FUZZ_JOBS (6) at once. Corpora grow in build-fuzz/corpus,
#                               from the seeds in tests/fuzz/seeds; what fails lands in
#                               build-fuzz/findings, and the run then fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/common.sh"
cd "$root"

seconds=${FUZZ_SECONDS:-600}
jobs=${FUZZ_JOBS:-6}
out=$root/build-fuzz

build_targets() {
  configure build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Fuzz -DNUVEL_FUZZ=ON \
    -DNUVEL_WERROR=ON
  cmake --build "$out" --target nuvel_fuzz_targets
}

all_targets() {
  find "$out" -maxdepth 1 -name 'fuzz_*' -type f -executable -printf '%f\n' | sed 's/^fuzz_//' |
    sort
}

# run_target NAME: one fuzzing run; its log is build-fuzz/logs/NAME.log.
run_target() {
  local name=$1 corpus=$out/corpus/$1 findings=$out/findings/$1
  if [ ! -x "$out/fuzz_$name" ]; then
    echo "There is no fuzz target $name." >&2
    return 1
  fi
  mkdir -p "$corpus" "$findings" "$out/logs"
  [ -d "tests/fuzz/seeds/$name" ] && cp -n "tests/fuzz/seeds/$name"/* "$corpus"/ 2>/dev/null
  # The engine's files live in a fresh directory for each input: in memory, that costs little. A
  # crash, a time-out, a leak or too much memory is kept, and the run goes on.
  TMPDIR=/dev/shm "$out/fuzz_$name" "$corpus" -max_total_time="$seconds" -fork=1 \
    -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=30 -rss_limit_mb=4096 \
    -max_len=16384 -artifact_prefix="$findings/" >"$out/logs/$name.log" 2>&1 || true
  local last
  last=$(grep -o '^#[0-9]*: .* time: [0-9]*s' "$out/logs/$name.log" | tail -n 1)
  echo "$name: $(find "$findings" -type f | wc -l) finding(s); inputs ${last%%:*} in ${last##*time: }"
}
export -f run_target
export out seconds

build_targets
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(all_targets)
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}'
if [ -n "$(find "$out/findings" -type f 2>/dev/null)" ]; then
  echo "Findings:" >&2
  find "$out/findings" -type f >&2
  exit 1
fi
