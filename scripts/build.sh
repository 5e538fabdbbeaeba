#!/usr/bin/env bash
# Configures and builds the suite for both architectures:
#   build/i686    the delivered 32-bit build (compiles and links, never runs here)
#   build/x86_64  the 64-bit build with the tests, run under wine64
# Usage: scripts/build.sh [i686|x86_64 ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SUITE_JOBS:-$(nproc)}
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(i686 x86_64)
for arch in "${archs[@]}"; do
    dir="$root/build/$arch"
    # Configure every time: a module folder that appeared since does not touch any
    # CMakeLists.txt, so the build would not notice it by itself.
    cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
          -DCMAKE_BUILD_TYPE=Release >/dev/null
    echo "Building $arch"
    if ! cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1; then
        grep -E -B2 -A6 'error|Error [0-9]' "$dir/build.log" | head -150
        echo "Build of $arch failed; the whole log is $dir/build.log" >&2
        exit 1
    fi
done
