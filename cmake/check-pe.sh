#!/usr/bin/env bash
# Checks a built Windows binary's export or import table against the expected names.
#   check-pe.sh exports <objdump> <file> <name>...   the export table holds exactly these names
#   check-pe.sh imports <objdump> <file> <dll> <name>...   the imports from <dll> are exactly these
#   check-pe.sh no-imports <objdump> <file>          imports no library at all
#   check-pe.sh entry-zero <objdump> <file>          the entry point address is 0
set -euo pipefail
mode=$1 objdump=$2 file=$3
shift 3
dump=$("$objdump" -p "$file")
fail() { echo "$file: $*" >&2; exit 1; }
case "$mode" in
exports)
    actual=$(printf '%s\n' "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -E -n 's/^[[:space:]]*\[ *[0-9]+\] //p' | sort)
    expected=$(printf '%s\n' "$@" | sort)
    [ "$actual" = "$expected" ] || fail "exports differ; expected:"$'\n'"$expected"$'\n'"actual:"$'\n'"$actual"
    ;;
imports)
    dll=$1; shift
    actual=$(printf '%s\n' "$dump" | awk -v dll="$dll" '
        /DLL Name:/ { current = $3; next }
        /^$/ { if (current != "") current = "" }
        current == dll && NF >= 3 && $1 ~ /^[0-9a-f]+$/ { print $NF }' | sort)
    expected=$(printf '%s\n' "$@" | sort)
    [ "$actual" = "$expected" ] || fail "imports from $dll differ; expected:"$'\n'"$expected"$'\n'"actual:"$'\n'"$actual"
    ;;
no-imports)
    ! printf '%s\n' "$dump" | grep -q 'DLL Name:' || fail "imports a library"
    ;;
entry-zero)
    printf '%s\n' "$dump" | grep -E -q '^AddressOfEntryPoint[[:space:]]+0+$' || fail "entry point is not 0"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
