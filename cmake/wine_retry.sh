#!/bin/sh
# Runs a Windows program under wine: the emulator of the Windows builds'
# tests. Now and then, with many tests at a time (once in some thousands
# of starts), wine fails to load the program at all and prints, in its
# place, "Application could not be started, ...". Then, and only then,
# when not one instruction of the program has run, it is started once
# more; every other failure stands. The program's standard output is
# held until it ends, to look at its first line.
out=$(mktemp) || exit 125
wine "$@" >"$out"
status=$?
if [ "$status" -ne 0 ] && head -n 1 "$out" | grep -q '^Application could not be started'; then
    echo "wine did not start $1; starting it once more" >&2
    wine "$@" >"$out"
    status=$?
fi
cat "$out"
rm -f "$out"
exit "$status"
