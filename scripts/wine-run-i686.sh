#!/usr/bin/env bash
# The i686 build's test runner (its CMAKE_CROSSCOMPILING_EMULATOR): starts a 32-bit
# program with wine64, which hands it to Wine's 32-bit half (wine32). Where this machine
# cannot run 32-bit x86 code, it starts nothing, says why and answers 77, which ctest
# reports as a skipped test. scripts/test.sh checks once and passes the answer on in
# SUITE_I686_RUNS / SUITE_I686_REASON; run by hand, it checks itself.
if [ -z "${SUITE_I686_RUNS:-}" ]; then
    . "$(dirname "$0")/wine-env.sh"
    suite_check_i686
fi
if [ "$SUITE_I686_RUNS" != yes ]; then
    echo "Skipped on the i686 build: $SUITE_I686_REASON"
    exit 77
fi
exec /usr/lib/wine/wine64 "$@"
