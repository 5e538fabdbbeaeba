#!/usr/bin/env bash
# The one test command: installs what is missing, builds both architectures and runs the
# test programs of each build under Wine on a virtual display, one ctest run per build:
#   i686    the delivered 32-bit build (tests named *_i686), run by Wine's 32-bit half;
#   x86_64  the 64-bit build (tests named *_x86_64).
# Where this machine cannot run 32-bit x86 code, the i686 test programs are not built
# (scripts/build.sh; SUITE_I686_TESTS=1 builds them, and ctest then lists them as skipped)
# and the i686 run says why and runs the export checks of the 32-bit libraries.
# Extra arguments go to both ctest runs (for example: scripts/test.sh -R foundation).
# SUITE_TEST_ARCHS="x86_64" runs one build only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
archs=(${SUITE_TEST_ARCHS:-i686 x86_64})
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "${archs[@]}"

. "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
trap "exit 130" INT TERM
suite_check_i686

failed=()
for arch in "${archs[@]}"; do
    echo
    echo "== Tests of the $arch build"
    started=no
    if [ "$arch" = x86_64 ] || [ "$SUITE_I686_RUNS" = yes ]; then
        wine_env_start "$root/build/$arch/wineprefix"
        started=yes
    else
        echo "The i686 test programs cannot run here: $SUITE_I686_REASON. Only the export checks run."
    fi
    # A test program gets a second run when its first fails: once in a few dozen full runs a
    # wine64 start ends within milliseconds before the program's own code runs. A test that
    # fails for real fails both times and is reported.
    (cd "$root/build/$arch" && ctest --output-on-failure --repeat until-pass:2 -j "${SUITE_TEST_JOBS:-4}" "$@") \
        || failed+=("$arch")
    [ "$started" = no ] || wine_env_stop
done
echo
if [ ${#failed[@]} -gt 0 ]; then
    echo "Tests failed on: ${failed[*]}" >&2
    exit 1
fi
