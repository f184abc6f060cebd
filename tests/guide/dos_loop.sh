#!/usr/bin/env bash
# Runs the guide's DOS lines for the folders of new confs, as a batch
# file would hold them, on a real DOS kernel: FreeDOS booted from a copy
# of FLOPPY in qemu, with a FAT16 hard disk as drive C: that holds the
# conf files, VANSHOW.COM and C:\CONFS. The conf files are the example's
# with confs 3 to 6 made by the native tool from names that wrap on the
# screen, one onto a line that starts with a number. Wants C:\CONFS to
# hold the folders 3 to 6 afterwards, and nothing else.
#
#   dos_loop.sh GUIDE FLOPPY VANSHOW.COM TOOL EXAMPLE
#
# TOOL is the native vantoris, EXAMPLE the program that writes the
# example files into a folder. Needs qemu-system-x86, mtools, fdisk and
# dosfstools.
set -euo pipefail
source "$(dirname "$0")/freedos.sh"
guide=$1 floppy=$2 vanshow=$3 tool=$4 example=$5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The lines from "    DOS:      VANSHOW /M" on, indented as far.
lines=$(awk '/^    DOS:      VANSHOW \/M/ { print substr($0, 15); more = 1; next }
             more && /^              [^ ]/ { print substr($0, 15); next }
             { more = 0 }' "$guide" | sed 's/$/\r/')
[[ $lines == *VANSHOW\ /M* ]] || { echo "FAILED: no DOS folder lines on MD lines in $guide" >&2; exit 1; }

mkdir "$scratch/files"
"$example" "$scratch/files" >/dev/null
printf '%s\r\n' "Commodore 64 and 128 owners club of the years 1998 1999 2000" \
    "$(printf '\311%.0s' {1..13}) 1998 1999 2000" "Amiga" "Atari ST" >"$scratch/list.txt"
(cd "$scratch/files" && "$tool" cnames.@@@ cnames.add ../list.txt 1 3 >/dev/null) ||
    { echo "FAILED: the tool made no confs 3 to 6" >&2; exit 1; }

# Drive C: the conf files, VANSHOW.COM and C:\CONFS.
disk=$scratch/c.img
freedos_disk "$disk"
mmd -i "$disk@@1M" ::CONFS
mcopy -i "$disk@@1M" "$vanshow" ::VANSHOW.COM
mcopy -i "$disk@@1M" "$scratch/files/cnames.@@@" ::CNAMES.@@@
mcopy -i "$disk@@1M" "$scratch/files/cnames.add" ::CNAMES.ADD

freedos_boot "$scratch" "$floppy" "$disk" $'@ECHO OFF\r\nC:\r\nCD \\\r\n'"$lines"$'\n'

made=$(mdir -b -i "$disk@@1M" ::CONFS | tr -d '\r' | sed 's|/$||; s|.*/||' | sort | tr '\n' ' ')
[[ $made == "3 4 5 6 " ]] || { echo "FAILED: the DOS lines made in C:\\CONFS: ${made:-nothing}" >&2; exit 1; }
echo "the guide's DOS lines made C:\\CONFS\\3 to 6 under FreeDOS"
