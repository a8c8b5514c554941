#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: a plain build, then the same suite under
# AddressSanitizer with UndefinedBehaviorSanitizer, and under ThreadSanitizer. Real-window tests start
# their own X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

run_suite() {
  local dir=$1
  shift
  echo "=== ${dir}"
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_suite build -DCMAKE_BUILD_TYPE=Release
run_suite build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOM_SANITIZE=address
run_suite build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOM_SANITIZE=thread
