#!/bin/sh
# Makes PREFIX-NAME a fresh copy of a Wine prefix and prints its path. The copy links the
# prefix's system DLLs, which Wine only reads, instead of duplicating them, and copies the rest.
# Usage: wine-prefix-copy.sh PREFIX NAME
set -e
prefix=$1
copy="$prefix-$2"
[ -f "$prefix/system.reg" ] || { echo "no Wine prefix at $prefix" >&2; exit 1; }
rm -rf "$copy"
mkdir -p "$copy"
(cd "$prefix" && tar --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/winsxs \
    -cf - .) | (cd "$copy" && tar -xf -)
cp -al "$prefix/drive_c/windows/system32" "$prefix/drive_c/windows/winsxs" \
    "$copy/drive_c/windows/"
echo "$copy"
