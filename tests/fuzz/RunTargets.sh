#!/bin/sh
# Runs every fuzz target for a bounded time, some at once, and sums up: executions per target and what
# was found. Usage: RunTargets.sh BUILD_DIR SECONDS PARALLEL TARGET...
# New corpus entries go to BUILD_DIR/corpus/<target>; a finding is kept in BUILD_DIR/findings/<target>/
# (copy it into tests/fuzz/regressions/<target> once it is mended).
set -u
source_dir=$(cd "$(dirname "$0")" && pwd)

if [ "$1" = "--one" ]; then
  build=$2 seconds=$3 target=$4
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  echo "fuzzing $target for $seconds s"
  # libFuzzer stops at a folder that does not exist; a target may have no regressions yet.
  set -- "$build/corpus/$target"
  for folder in "$source_dir/corpus/$target" "$source_dir/regressions/$target"; do
    [ -d "$folder" ] && set -- "$@" "$folder"
  done
  exec "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target/" "$@" > "$build/$target.log" 2>&1
fi

build=$1 seconds=$2 parallel=$3
shift 3
failed=0
printf '%s\n' "$@" | xargs -P "$parallel" -I{} "$0" --one "$build" "$seconds" {} || failed=1
for target in "$@"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log" | tail -1)
  found=$(ls "$build/findings/$target" 2>/dev/null | wc -l)
  printf '%-14s %12s executions  %s finding(s)\n' "$target" "${runs:-?}" "$found"
  [ "$found" -eq 0 ] || failed=1
done
[ "$failed" -eq 0 ] || echo "see $build/<target>.log and $build/findings/"
exit $failed
