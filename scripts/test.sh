#!/usr/bin/env bash
# Installs the packages, builds the whole project with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the complete test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VIDOKA_TEST_BUILD_DIR:-$root/build/test}"

bash "$root/scripts/install-deps.sh"

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=Debug -DVIDOKA_SANITIZE=ON -DVIDOKA_WERROR=ON \
  -DVIDOKA_BUILD_TESTS=ON -DVIDOKA_BUILD_BENCH=ON
cmake --build "$build" -j2

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
