#!/usr/bin/env bash
# Runs the guide's Windows lines for the folders of new confs in a
# command prompt (cmd /c, a batch file of them) under wine, on confs
# whose names wrap on the screen and whose paths hold a space: the
# example files with conf 1's path made C:\MY CONFS\1, and confs 3 to 6
# made from it by vantoris.exe. Wants C:\MY CONFS to hold the folders 3
# to 6 afterwards, and nothing else. C: is the wine prefix's drive_c;
# C:\MY CONFS and the work folder are removed before and after.
#
#   windows_loop.sh GUIDE PROGRAMS EXAMPLE WINEPREFIX
#
# PROGRAMS is the folder of vantoris.exe and vantoris-show.exe, EXAMPLE
# the program that writes the example files into a folder.
set -euo pipefail
guide=$1 programs=$2 example=$3
export WINEPREFIX=$4 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

# The lines from "    Windows:  vantoris-show --md" on, indented as far.
lines=$(awk '/^    Windows:  vantoris-show --md/ { print substr($0, 15); more = 1; next }
             more && /^              [^ ]/ { print substr($0, 15); next }
             { more = 0 }' "$guide" | sed 's/$/\r/')
[[ $lines == *--md* ]] || { echo "FAILED: no Windows folder lines on MD lines in $guide" >&2; exit 1; }

# The prefix is made on wine's first start.
[[ -d $WINEPREFIX/drive_c ]] || wine cmd /c exit >/dev/null 2>&1 || true
confs="$WINEPREFIX/drive_c/MY CONFS"
work=$(mktemp -d "$WINEPREFIX/drive_c/guide.XXXXXX")
rm -rf "$confs"
trap 'rm -rf "$confs" "$work"' EXIT

cd "$work"
wine "$example" . >/dev/null
path='C:\MY CONFS\1'
{ printf '%s' "$path"; head -c $((32 - ${#path})) /dev/zero; } |
    dd of=cnames.@@@ bs=1 seek=$((2 + 548 + 27)) count=32 conv=notrunc 2>/dev/null
printf '%s\r\n' "Commodore 64 and 128 owners club of the years 1998 1999 2000" \
    "$(printf '\311%.0s' {1..13}) 1998 1999 2000" "Amiga" "Atari ST" >list.txt
wine "$programs/vantoris.exe" cnames.@@@ cnames.add list.txt 1 3 >/dev/null ||
    { echo "FAILED: vantoris.exe made no confs 3 to 6" >&2; exit 1; }

{
    printf '@echo off\r\nset PATH=%s;%%PATH%%\r\n' "$(winepath -w "$programs")"
    printf '%s\n' "$lines"
} >loop.bat
wine cmd /c loop.bat >/dev/null 2>&1 || { echo "FAILED: cmd /c with $lines" >&2; exit 1; }
made=$(cd "$confs" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $made == "./3 ./4 ./5 ./6 " ]] || { echo "FAILED: the Windows lines made in C:\\MY CONFS: ${made:-nothing}" >&2; exit 1; }
echo "the guide's Windows lines made C:\\MY CONFS\\3 to 6 under wine"
