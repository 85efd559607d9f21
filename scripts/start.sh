#!/usr/bin/env bash
# Installs the packages, builds an optimised VidokaLogo and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="${VIDOKA_BUILD_DIR:-$root/build/release}"

vidoka_configure "$build" -DCMAKE_BUILD_TYPE=Release -DVIDOKA_BUILD_TESTS=OFF -DVIDOKA_BUILD_BENCH=OFF
cmake --build "$build" -j2 --target VidokaLogo stage_data

exec "$build/stage/VidokaLogo" "$@"
