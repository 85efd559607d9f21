#!/usr/bin/env bash
# Installs the packages, builds the whole project with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the complete test suite.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="${VIDOKA_TEST_BUILD_DIR:-$root/build/test}"

vidoka_configure "$build" -DCMAKE_BUILD_TYPE=Debug -DVIDOKA_SANITIZE=ON -DVIDOKA_WERROR=ON \
  -DVIDOKA_BUILD_TESTS=ON -DVIDOKA_BUILD_BENCH=ON
cmake --build "$build" -j2

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
