# Sourced, without arguments, by the scripts that run a build (run-dock.sh, run-shadow.sh,
# run-vistrel.sh, screenshots.sh) after they set $root to the checkout: takes the choice of
# build off the front of the script's arguments (--x86_64 for the 64-bit one, --i686 or
# nothing for the delivered 32-bit one) into $arch, installs what that build needs, sources
# wine-env.sh, ends the script with the reason where this machine cannot run that build,
# and builds it. The script's remaining arguments are left in "$@".
arch=i686
case "${1:-}" in
    --x86_64) arch=x86_64; shift ;;
    --i686) shift ;;
esac
"$root/scripts/setup.sh" "$arch"
. "$root/scripts/wine-env.sh"
suite_run_arch_or_exit "$arch"
"$root/scripts/build.sh" "$arch"
