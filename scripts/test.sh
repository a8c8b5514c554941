#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: a plain build, then the same suite under
# AddressSanitizer with UndefinedBehaviorSanitizer, and under ThreadSanitizer. Real-window tests start
# their own X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

# Every sanitizer report ends its process with a failing status, and so fails the test. UndefinedBehavior-
# Sanitizer is built not to recover (-fno-sanitize-recover=all). The suppression files name only system
# libraries, each entry with its reason.
suppressions="$PWD/tests/sanitizers"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=${suppressions}/lsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

run_suite() {
  local dir=$1
  shift
  echo "=== ${dir}"
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  # soak_long is the soak's long run, for the bench; the suite runs its short one.
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --label-exclude soak_long
}

run_suite build -DCMAKE_BUILD_TYPE=Release
run_suite build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOM_SANITIZE=address
run_suite build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOM_SANITIZE=thread
