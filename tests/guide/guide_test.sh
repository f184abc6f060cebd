#!/usr/bin/env bash
# Holds the operator's guide to the programs: runs every command that
# the guide shows at a shell prompt, in order, in one copy of the
# example files, and wants each to succeed and to print exactly what
# the guide shows under it; wants the conf list that the guide shows to
# be the example's; and wants the guide's folder loop to have made the
# folder of every new conf.
#
#   guide_test.sh GUIDE PROGRAMS EXAMPLES
#
# GUIDE is doc/guide.txt. PROGRAMS is a folder holding vantoris,
# vantoris-show and vantoris-plan, put first on PATH (a wrapper script there may start a
# program under an emulator). EXAMPLES is the folder of the example
# files, or the program that writes them into a folder.
#
# A command is an indented line "$ TEXT" with its continuation lines
# "> TEXT", run by sh; what it prints (standard output and error) is
# the indented lines after it, up to the next command or the end of the
# indented block. A last line ending in "$" is output without a line
# end, the prompt following it.
set -uo pipefail
guide=$1 examples=$3
programs=$(cd "$2" && pwd) || exit 1

# The scratch folder goes whatever ends the script, a signal too; where
# ctest names one (VANTORIS_GUIDE_SCRATCH), a cleanup test of its own
# removes it even after a kill that no trap sees.
if [[ -n ${VANTORIS_GUIDE_SCRATCH:-} ]]; then
    scratch=$VANTORIS_GUIDE_SCRATCH
    rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
else
    scratch=$(mktemp -d) || exit 1
fi
trap 'rm -rf "$scratch"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

work=$scratch/example
mkdir -p "$work" "$scratch/home" "$scratch/commands"
if [[ -d $examples ]]; then
    cp "$examples/cnames.@@@" "$examples/cnames.add" "$examples/conflist.txt" "$work/"
else
    "$examples" "$work" >/dev/null
fi || { echo "no example files from $examples" >&2; exit 1; }
cp "$work/conflist.txt" "$scratch/conflist.txt"
examples_copy=$scratch/examples
mkdir -p "$examples_copy" && cp "$work/cnames.@@@" "$work/cnames.add" "$examples_copy/"

# Each command into commands/N.sh, what it should print into N.want.
awk -v out="$scratch/commands" '
    function finish(   i, text) {
        if (n == finished) return
        finished = n
        text = ""
        for (i = 1; i <= lines; i++) text = text line[i] (i < lines ? "\n" : "")
        if (lines > 0 && !sub(/\$$/, "", text)) text = text "\n"
        printf "%s", text > (out "/" n ".want")
        close(out "/" n ".want")
        lines = 0
    }
    /^    \$ / { finish(); n++; state = "command"; print substr($0, 7) > (out "/" n ".sh"); next }
    state == "command" && /^    > / { print substr($0, 7) > (out "/" n ".sh"); next }
    state != "" && /^    / { close(out "/" n ".sh"); state = "output"; line[++lines] = substr($0, 5); next }
    state != "" { close(out "/" n ".sh"); finish(); state = "" }
    END { finish(); close(out "/" n ".sh") }
' "$guide"

count=$(find "$scratch/commands" -name '*.sh' | wc -l)
((count >= 4)) || fail "only $count commands found in $guide"

# One shell runs them all, so that a variable set by one command is
# there for the next, as at the guide's prompt.
for ((n = 1; n <= count; n++)); do
    command=$scratch/commands/$n
    printf '{\n%s\n} >%q 2>&1\necho $? >%q\n' "$(cat "$command.sh")" "$command.got" "$command.status"
done >"$scratch/all.sh"
(cd "$work" && HOME=$scratch/home PATH=$programs:$PATH sh "$scratch/all.sh")
for ((n = 1; n <= count; n++)); do
    command=$scratch/commands/$n
    [[ $(cat "$command.status" 2>/dev/null) == 0 ]] ||
        fail "command $n exited with status $(cat "$command.status" 2>/dev/null): $(cat "$command.sh")"
    [[ -f $command.want ]] || : >"$command.want"
    cmp -s "$command.want" "$command.got" || {
        fail "command $n printed other than the guide shows: $(cat "$command.sh")"
        diff "$command.want" "$command.got" >&2
    }
done

# The conf list as the guide shows it: the indented block after the
# paragraph that introduces conflist.txt, blank lines within it kept.
awk '
    /conflist.txt holds these lines/ { intro = 1; next }
    intro && !block && /^$/ { block = 1; next }
    block && /^    / { line[++lines] = substr($0, 5); kept = lines; next }
    block && /^$/ { line[++lines] = ""; next }
    block { exit }
    END { for (i = 1; i <= kept; i++) print line[i] }
' "$guide" >"$scratch/list.shown"
# The file's text: CRs dropped, nothing from the Ctrl-Z on, and no
# trailing spaces, which the guide cannot show.
tr -d '\r' <"$scratch/conflist.txt" |
    LC_ALL=C awk '{ cut = index($0, "\032") } cut { $0 = substr($0, 1, cut - 1) } $0 != "" || !cut { print } cut { exit }' |
    sed 's/ *$//' >"$scratch/list.file"
[[ -s $scratch/list.shown ]] || fail "no conf list found in $guide"
cmp -s "$scratch/list.shown" "$scratch/list.file" || {
    fail "the conf list the guide shows is not the example's"
    diff "$scratch/list.shown" "$scratch/list.file" >&2
}

# The folder loop made the folder of each new conf, C:\CONFS\3 to 6,
# in the folder that stands for drive C:, and nothing else.
folders=$(cd "$scratch/home/dos" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $folders == "./CONFS ./CONFS/3 ./CONFS/4 ./CONFS/5 ./CONFS/6 " ]] ||
    fail "the folder loop made: ${folders:-nothing}"

# The folder loop once more, on confs whose names wrap on the screen,
# onto a line that starts with a number, and whose paths hold a space:
# conf 1's path made C:\MY CONFS\1, and the run's four names made confs
# 3 to 6 from it. The loop must make their folders and nothing else.
loop=$(grep -l -e '--script' "$scratch"/commands/*.sh | xargs grep -l mkdir | head -1)
wrapped=$scratch/wrapped
mkdir -p "$wrapped/c"
cp "$examples_copy"/cnames.@@@ "$examples_copy"/cnames.add "$wrapped/"
path='C:\MY CONFS\1'
{ printf '%s' "$path"; head -c $((32 - ${#path})) /dev/zero; } |
    dd of="$wrapped/cnames.@@@" bs=1 seek=$((2 + 548 + 27)) count=32 conv=notrunc 2>/dev/null
printf '%s\r\n' "Commodore 64 and 128 owners club of the years 1998 1999 2000" \
    "$(printf '\311%.0s' {1..13}) 1998 1999 2000" "Amiga" "Atari ST" >"$wrapped/list.txt"
if [[ -z $loop ]]; then
    fail "no folder loop on the form for scripts in $guide"
elif ! (cd "$wrapped" && PATH=$programs:$PATH vantoris cnames.@@@ cnames.add list.txt 1 3 >/dev/null &&
    PATH=$programs:$PATH c=$wrapped/c sh -c "$(cat "$loop")" >/dev/null 2>&1); then
    fail "the folder loop on wrapped names and paths with a space failed"
fi
folders=$(cd "$wrapped/c" && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $folders == "./MY CONFS ./MY CONFS/3 ./MY CONFS/4 ./MY CONFS/5 ./MY CONFS/6 " ]] ||
    fail "the folder loop on wrapped names made: ${folders:-nothing}"
# The screen form wraps both long names, the second onto a line that
# starts with 2000, which the loop must not take for a path.
(cd "$wrapped" && PATH=$programs:$PATH vantoris-show cnames.@@@ cnames.add 3 6) |
    grep -q '^ *2000$' || fail "no name of the wrapped run wraps on the screen: the check proves nothing"

exit "$((failures > 0))"
