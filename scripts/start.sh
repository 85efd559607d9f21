#!/usr/bin/env bash
# Installs the packages, builds an optimised VidokaLogo and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VIDOKA_BUILD_DIR:-$root/build/release}"

bash "$root/scripts/install-deps.sh"

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DVIDOKA_BUILD_TESTS=OFF -DVIDOKA_BUILD_BENCH=OFF
cmake --build "$build" -j2 --target VidokaLogo stage_data

exec "$build/stage/VidokaLogo" "$@"
