#!/usr/bin/env bash
# The i686 build's test runner (its CMAKE_CROSSCOMPILING_EMULATOR): starts a 32-bit
# program with Wine's 32-bit loader in the 32-bit Windows prefix that scripts/test.sh
# started (WINEPREFIX). A test registered to check the build on a 64-bit Windows
# (SUITE_WINDOWS=win64 in its environment) runs with wine64 in the 64-bit prefix
# SUITE_I686_WIN64_PREFIX instead, where wine64 hands it to the same 32-bit half.
# Where this machine cannot run 32-bit x86 code, it starts nothing, says why and answers
# 77, which ctest reports as a skipped test. scripts/test.sh checks once and passes the
# answer on in SUITE_I686_RUNS / SUITE_I686_REASON; run by hand, it checks itself.
if [ -z "${SUITE_I686_RUNS:-}" ]; then
    . "$(dirname "$0")/wine-env.sh"
    suite_check_i686
fi
if [ "$SUITE_I686_RUNS" != yes ]; then
    echo "Skipped on the i686 build: $SUITE_I686_REASON"
    exit 77
fi
if [ "${SUITE_WINDOWS:-}" = win64 ]; then
    [ -z "${SUITE_I686_WIN64_PREFIX:-}" ] || export WINEPREFIX=$SUITE_I686_WIN64_PREFIX
    export WINEARCH=win64
    exec /usr/lib/wine/wine64 "$@"
fi
export WINEARCH=win32
exec /usr/lib/wine/wine "$@"
