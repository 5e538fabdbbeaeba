#!/usr/bin/env bash
# Configures and builds the suite for both architectures, each with its test programs:
#   build/i686    the delivered 32-bit build, its tests run by Wine's 32-bit half
#   build/x86_64  the 64-bit build, run under wine64
# Where this machine cannot run 32-bit x86 code, the i686 test programs could not run
# anyway: they are left out (the build stays as fast as the product alone) unless
# SUITE_I686_TESTS=1 asks for them; the export checks of the i686 libraries remain.
# Usage: scripts/build.sh [i686|x86_64 ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/wine-env.sh"
jobs=${SUITE_JOBS:-$(nproc)}
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(i686 x86_64)
for arch in "${archs[@]}"; do
    dir="$root/build/$arch"
    tests=ON
    if [ "$arch" = i686 ] && [ "${SUITE_I686_TESTS:-}" != 1 ]; then
        suite_check_i686
        if [ "$SUITE_I686_RUNS" != yes ]; then
            tests=OFF
            echo "The i686 test programs are left out: $SUITE_I686_REASON (SUITE_I686_TESTS=1 builds them)."
        fi
    fi
    # Configure every time: a module folder that appeared since does not touch any
    # CMakeLists.txt, so the build would not notice it by itself.
    cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
          -DCMAKE_BUILD_TYPE=Release -DSUITE_BUILD_TESTS=$tests >/dev/null
    echo "Building $arch"
    if ! cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1; then
        grep -E -B2 -A6 'error|Error [0-9]' "$dir/build.log" | head -150
        echo "Build of $arch failed; the whole log is $dir/build.log" >&2
        exit 1
    fi
done
