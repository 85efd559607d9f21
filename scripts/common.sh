# Shared by the set-up scripts: the repository root, the package install and
# a CMake configure step with the fastest generator available.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/install-deps.sh"

# vidoka_configure BUILD_DIR [CMAKE_ARGS...]
vidoka_configure() {
  local build="$1"
  shift
  local generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  # A compiler cache, when the machine has one, makes rebuilds of unchanged
  # files free.
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$root" -B "$build" "${generator[@]}" "${launcher[@]}" "$@"
}
