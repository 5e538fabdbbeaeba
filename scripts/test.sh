#!/usr/bin/env bash
# The one test command: installs what is missing, builds both architectures and runs the
# test programs of each build under Wine on a virtual display, one ctest run per build:
#   i686    the delivered 32-bit build (tests named *_i686), run by Wine's 32-bit half;
#   x86_64  the 64-bit build (tests named *_x86_64).
# Where this machine cannot run 32-bit x86 code, the i686 test programs are not built
# (scripts/build.sh; SUITE_I686_TESTS=1 builds them, and ctest then lists them as skipped)
# and the i686 run says why and runs the export checks of the 32-bit libraries.
# Each build runs on its own kind of Windows (scripts/wine-env.sh): the i686 tests in a 32-bit
# prefix (build/i686/wineprefix32), except those that check the 32-bit build on a 64-bit
# Windows beside 64-bit programs, which run (again) in a 64-bit one (build/i686/wineprefix);
# the x86_64 tests in build/x86_64/wineprefix.
# Extra arguments go to both ctest runs (for example: scripts/test.sh -R foundation).
# SUITE_TEST_ARCHS="x86_64" runs one build only; SUITE_TEST_JOBS sets ctest's -j (default:
# the number of cores).
# A test program that fails gets a second run; the end of the output names those that passed
# only then, so that a flaky test is seen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
archs=(${SUITE_TEST_ARCHS:-i686 x86_64})
"$root/scripts/setup.sh" "${archs[@]}"
"$root/scripts/build.sh" "${archs[@]}"

. "$root/scripts/wine-env.sh"
# The i686 tests that check the build on a 64-bit Windows run in this prefix (see
# scripts/wine-run-i686.sh), on the display of the 32-bit one.
export SUITE_I686_WIN64_PREFIX="$root/build/i686/$(suite_prefix_name x86_64)"
stop_win64_prefix() { WINEPREFIX=$SUITE_I686_WIN64_PREFIX "$WINESERVER" -k >/dev/null 2>&1 || true; }
trap 'stop_win64_prefix; wine_env_stop' EXIT
trap "exit 130" INT TERM
suite_check_i686

# Names of the tests in a ctest output that failed and then passed on their second run.
passed_second_time() {
    sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) \.*\(.*\)$/\1 \2/p' "$1" | awk '
        $2 ~ /^\*\*\*/ { failed[$1] = 1; next }
        $2 ~ /^Passed/ && ($1 in failed) { print $1 }'
}

failed=()
flaky=()
for arch in "${archs[@]}"; do
    echo
    echo "== Tests of the $arch build"
    started=no
    if [ "$arch" = x86_64 ] || [ "$SUITE_I686_RUNS" = yes ]; then
        wine_env_start "$root/build/$arch/$(suite_prefix_name "$arch")" "" "$arch"
        suite_test_crash_reports
        [ "$arch" = x86_64 ] || (wine_env_start "$SUITE_I686_WIN64_PREFIX" keep-display x86_64 &&
                                 suite_test_crash_reports)
        started=yes
    else
        echo "The i686 test programs cannot run here: $SUITE_I686_REASON. Only the export checks run."
    fi
    # A test program gets a second run when its first fails: once in a few dozen full runs a
    # wine64 start ends within milliseconds before the program's own code runs. A test that
    # fails for real fails both times and is reported.
    log="$root/build/$arch/ctest-output.log"
    (cd "$root/build/$arch" && ctest --output-on-failure --repeat until-pass:2 \
        -j "${SUITE_TEST_JOBS:-$(nproc)}" "$@") 2>&1 | tee "$log" || failed+=("$arch")
    while read -r name; do flaky+=("$name"); done < <(passed_second_time "$log")
    if [ "$started" = yes ]; then
        [ "$arch" = x86_64 ] || stop_win64_prefix
        wine_env_stop
    fi
done
echo
if [ ${#flaky[@]} -gt 0 ]; then
    echo "Passed only on their second run (flaky): ${flaky[*]}"
fi
if [ ${#failed[@]} -gt 0 ]; then
    echo "Tests failed on: ${failed[*]}" >&2
    exit 1
fi
