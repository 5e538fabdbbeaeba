#!/usr/bin/env bash
# Installs what building and testing the suite needs on a fresh Debian 12 machine.
# As root it installs the missing packages with apt-get; otherwise it names them and fails.
# Usage: scripts/setup.sh [i686] [x86_64]   the builds whose programs are to run here
# (default x86_64). Both builds are always compiled, which needs only the 64-bit packages;
# running the 32-bit build needs Wine's 32-bit half too (wine32 from the i386 architecture),
# so that is asked for only when the i686 build is named. Otherwise, when it is missing, one
# line says what the i686 build would need.
set -euo pipefail

run_i686=no
for arch in "$@"; do
    case "$arch" in
        i686) run_i686=yes ;;
        x86_64) ;;
        *) echo "setup.sh: unknown build $arch (i686 or x86_64)" >&2; exit 2 ;;
    esac
done

packages=(
    cmake make googletest
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
    wine64 wine xvfb xauth x11-utils fonts-wine fonts-liberation imagemagick xdotool locales xcompmgr
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
has_i386() { dpkg --print-foreign-architectures | grep -qx i386; }

if [ $run_i686 = yes ]; then
    # Wine runs the 32-bit build with its 32-bit half (wine32:i386).
    if ! has_i386; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "The i386 architecture is missing (the 32-bit build runs with wine32:i386)." >&2
            echo "Add it as root: dpkg --add-architecture i386 && apt-get update" >&2
            echo "(SUITE_TEST_ARCHS=x86_64, or --x86_64 for the run commands, needs none of it.)" >&2
            exit 1
        fi
        echo "Adding the i386 architecture"
        dpkg --add-architecture i386
    fi
    packages+=(wine32:i386)
elif ! installed wine32:i386; then
    if has_i386; then
        echo "The i686 build's programs cannot run here until wine32:i386 is installed (as root: apt-get install wine32:i386)."
    else
        echo "The i686 build's programs cannot run here until the i386 architecture and wine32:i386 are installed (as root: dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386)."
    fi
fi

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them as root: apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# One test runs with a double-byte ANSI code page, which Wine takes from the locale.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf-\?8$'; then
    if [ "$(id -u)" -eq 0 ]; then
        sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
        grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
        locale-gen >/dev/null
    else
        echo "The locale ja_JP.UTF-8 is missing (one test needs it); run locale-gen as root." >&2
    fi
fi
