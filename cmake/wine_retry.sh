#!/bin/sh
# Runs a Windows program under wine: the emulator of the Windows builds'
# tests. Now and then, with many tests at a time, wine fails on its own
# account: it cannot load the program at all and prints, in its place,
# "Application could not be started, ..." (once in some thousands of
# starts), or its client loses the wine server, which was just ending as
# the program started ("wine client error:"). Then, and only then, the
# program is started once more; every other failure stands. The
# program's output is held until it ends, to look at its first lines.
out=$(mktemp) || exit 125
err=$(mktemp) || exit 125
wine "$@" >"$out" 2>"$err"
status=$?
if [ "$status" -ne 0 ] && { head -n 1 "$out" | grep -q '^Application could not be started' ||
    grep -q '^wine client error:' "$err"; }; then
    echo "wine did not start $1; starting it once more" >&2
    wine "$@" >"$out" 2>"$err"
    status=$?
fi
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit "$status"
