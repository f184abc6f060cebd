#!/usr/bin/env bash
# Runs the guide's Windows loop for the folders of new confs in a
# command prompt (cmd /c, as typed at the prompt) under wine, and wants
# C:\CONFS to hold the folders 3 to 6 afterwards, and nothing else.
# C: is the wine prefix's drive_c; C:\CONFS is removed before and after.
#
#   windows_loop.sh GUIDE WINEPREFIX
set -euo pipefail
guide=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

line=$(sed -n 's/^    Windows:  \(for %n in .*\)$/\1/p' "$guide")
[[ -n $line ]] || { echo "FAILED: no Windows folder loop in $guide" >&2; exit 1; }

confs=$WINEPREFIX/drive_c/CONFS
rm -rf "$confs"
trap 'rm -rf "$confs"' EXIT
wine cmd /c "$line" >/dev/null 2>&1 || { echo "FAILED: cmd /c $line" >&2; exit 1; }
made=$(cd "$confs" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $made == "./3 ./4 ./5 ./6 " ]] || { echo "FAILED: the Windows loop made in C:\\CONFS: ${made:-nothing}" >&2; exit 1; }
echo "the guide's Windows loop made C:\\CONFS\\3 to 6 under wine"
