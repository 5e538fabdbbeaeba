#!/usr/bin/env bash
# The one test command: installs what is missing, builds both architectures and runs
# every test program of the 64-bit build under wine64 on a virtual display.
# Extra arguments go to ctest (for example: scripts/test.sh -R foundation).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" i686 x86_64

echo "i686 deliverables:"
find "$root/build/i686/out" -type f \( -name '*.exe' -o -name '*.dll' -o -name '*.lang' \) -printf '  %P\n' | sort

. "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
trap "exit 130" INT TERM
wine_env_start "$root/build/x86_64/wineprefix"
cd "$root/build/x86_64"
# A test program gets a second run when its first fails: once in a few dozen full runs a
# wine64 start ends within milliseconds before the program's own code runs. A test that
# fails for real fails both times and is reported.
ctest --output-on-failure --repeat until-pass:2 -j "${SUITE_TEST_JOBS:-4}" "$@"
