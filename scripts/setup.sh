#!/usr/bin/env bash
# Installs what building and testing the suite needs on a fresh Debian 12 machine.
# As root it installs the missing packages with apt-get; otherwise it names them and fails.
set -euo pipefail

packages=(
    cmake make googletest
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
    wine64 wine xvfb xauth x11-utils fonts-wine fonts-liberation imagemagick xdotool locales xcompmgr
    wine32:i386
)
# The delivered build is 32-bit: Wine runs it with its 32-bit half, wine32 from the i386
# architecture (wine64 hands 32-bit programs to it).
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "The i386 architecture is missing (the 32-bit build runs with wine32:i386)." >&2
        echo "Add it as root: dpkg --add-architecture i386 && apt-get update" >&2
        exit 1
    fi
    echo "Adding the i386 architecture"
    dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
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
