#!/usr/bin/env python3
"""Checks a built DLL with objdump, without running it: its export names (and ordinals),
section flags and resources. Used by ctest entries for both architectures, since the
32-bit build cannot run here.

  check-dll.py OBJDUMP FILE [--exports NAME ...] [--ordered] [--section NAME=FLAG,FLAG]
               [--resource TYPE:ID:LANGUAGE ...] [--no-imports] [--imports DLL NAME ...]
               [--entry-zero]

--exports   the exact set of exported names (none may carry an '@' decoration unless listed)
--ordered   the names hold ordinals 1..n in the order given
--section   the section exists and carries every flag listed (as objdump -h prints them)
--resource  a resource of that numeric type, id and language exists
--no-imports the DLL imports nothing (a resource-only library)
--imports   the names imported from DLL are exactly these
--entry-zero the entry point address is 0 (a resource-only library)
"""
import argparse
import re
import subprocess
import sys


def objdump(tool, flag, path):
    return subprocess.run([tool, flag, path], check=True, capture_output=True, text=True).stdout


def exports(private_headers):
    """(ordinal, name) pairs of the export table."""
    base_rvas = {}
    names = []
    section = None
    for line in private_headers.splitlines():
        if line.startswith("Export Address Table -- Ordinal Base"):
            section = "addresses"
            continue
        if line.startswith("[Ordinal/Name Pointer] Table"):
            section = "names"
            continue
        if not line.strip():
            section = None if section == "names" else section
            continue
        if section == "addresses":
            match = re.match(r"\s*\[\s*(\d+)\]\s*\+base\[\s*(\d+)\]", line)
            if match:
                base_rvas[int(match.group(1))] = int(match.group(2))
        elif section == "names":
            match = re.match(r"\s*\[\s*(\d+)\]\s*(\S+)", line)
            if match:
                names.append((base_rvas.get(int(match.group(1))), match.group(2)))
    return names


def imports(private_headers, dll):
    """Names imported from one DLL (matched ignoring case)."""
    names = []
    current = None
    for line in private_headers.splitlines():
        match = re.match(r"\s*DLL Name:\s*(\S+)", line)
        if match:
            current = match.group(1).lower()
            continue
        if not line.strip():
            continue
        if current == dll.lower():
            entry = re.match(r"\s*[0-9a-fA-F]+\s+(?:<none>\s+)?[0-9a-fA-F]+\s+(\S+)\s*$", line)
            if entry:
                names.append(entry.group(1))
        if line.startswith("The Export Tables") or line.startswith("PE File Base Relocations"):
            current = None
    return names


def resources(private_headers):
    """(type, id, language) triples of the resource tree, ids as integers. objdump indents
    each entry by its depth: type entries by 3 blanks, names by 5, languages by 7."""
    found = []
    current = [None, None, None]
    for line in private_headers.splitlines():
        match = re.match(r"[0-9a-fA-F]+( +)Entry: ID: 0x([0-9a-fA-F]+)", line)
        if not match:
            continue
        level = (len(match.group(1)) - 3) // 2
        if 0 <= level <= 2:
            current[level] = int(match.group(2), 16)
            if level == 2:
                found.append(tuple(current))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("objdump")
    parser.add_argument("dll")
    parser.add_argument("--exports", nargs="*")
    parser.add_argument("--ordered", action="store_true")
    parser.add_argument("--section", action="append", default=[])
    parser.add_argument("--resource", nargs="*", default=[])
    parser.add_argument("--no-imports", action="store_true")
    parser.add_argument("--imports", nargs="+")
    parser.add_argument("--entry-zero", action="store_true")
    args = parser.parse_args()

    failures = []
    headers = objdump(args.objdump, "-p", args.dll)
    if args.exports is not None:
        table = exports(headers)
        names = [name for _, name in table]
        if sorted(names) != sorted(args.exports):
            failures.append(f"exports are {names}, expected {args.exports}")
        if args.ordered:
            expected = list(enumerate(args.exports, start=1))
            if sorted(table) != expected:
                failures.append(f"ordinals are {sorted(table)}, expected {expected}")
    for wanted in args.section:
        name, flags = wanted.split("=")
        sections = objdump(args.objdump, "-h", args.dll)
        match = re.search(r"^\s*\d+\s+" + re.escape(name) + r"\s.*\n\s*(.*)$", sections, re.M)
        if not match:
            failures.append(f"no section {name}")
        else:
            present = {flag.strip() for flag in match.group(1).split(",")}
            missing = [flag for flag in flags.split(",") if flag not in present]
            if missing:
                failures.append(f"section {name} lacks {missing} (has {sorted(present)})")
    tree = resources(headers)
    for wanted in args.resource:
        kind, ident, language = (int(part, 0) for part in wanted.split(":"))
        if (kind, ident, language) not in tree:
            failures.append(f"no resource type {kind} id {ident} language {language} in {tree}")
    if args.no_imports and re.search(r"^\s*DLL Name:", headers, re.M):
        failures.append("the library imports DLLs")

    if args.imports:
        dll, wanted = args.imports[0], args.imports[1:]
        found = imports(headers, dll)
        if sorted(found) != sorted(wanted):
            failures.append(f"imports from {dll} are {sorted(found)}, expected {sorted(wanted)}")
    if args.entry_zero and not re.search(r"^AddressOfEntryPoint\s+0+$", headers, re.M):
        failures.append("the entry point is not 0")

    for failure in failures:
        print(f"{args.dll}: {failure}")
    if not failures:
        print(f"{args.dll}: ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
