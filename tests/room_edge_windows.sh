#!/usr/bin/env bash
# The Windows dry run against the Windows tool where the disk fills, under
# wine: the same files on a small tmpfs of the test's own, mounted as root
# in a mount namespace of the test's own (wine reaches it through Z:,
# which maps /), so that nothing of the machine's own free space counts.
# Where the tool stops, the dry run must name the conf it stops at
# ("stops at conf N after making M confs", exit 4), list every number the
# tool printed, give its "Unable to write FILE" and the sizes it leaves
# the files at; where the tool fits, the dry run says clean, exit 0.
#
#   room_edge_windows.sh PROGRAMS EXAMPLE WINEPREFIX
#
# PROGRAMS is the folder of vantoris.exe and vantoris-plan.exe, EXAMPLE
# the program that writes the example files (confs 0 to 2, record length
# 548) into a folder. Exits 77, skipped, where it cannot mount.
set -euo pipefail
programs=$(realpath "$1") example=$(realpath "$2") shared_prefix=$(realpath -m "$3")
retry=$(cd "$(dirname "$0")/../cmake" && pwd)/wine_retry.sh
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

# name, tmpfs size, names in the list, whether the tool stops. The
# example files take a page of 4096 bytes each, from conf 3 on: 64 KiB
# leaves 14 pages, which confs 3 to 79 fill exactly (the conf data file
# 11, the extension file 5, at its end); conf 80's extension record needs
# a fifteenth, its conf record still fits. 20 KiB leaves 3 pages: conf
# 22's conf record is cut at the end of the third.
rows=(
    "tmpfs_64k_just_fits 64k 77 fits"
    "tmpfs_64k_a_conf_too_many 64k 78 stops"
    "tmpfs_20k_cuts_a_conf_record 20k 200 stops"
)

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIPPED: a volume of the test's own needs root, to mount it in a namespace"
    exit 77
fi

if ! unshare -m true 2>/dev/null; then
    echo "SKIPPED: unshare -m cannot make a mount namespace here"
    exit 77
fi

# The shared prefix is made on wine's first start.
[[ -d $shared_prefix/drive_c ]] || WINEPREFIX=$shared_prefix wine cmd /c exit >/dev/null 2>&1 || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
(cd "$work/files" && WINEPREFIX=$shared_prefix sh "$retry" "$example" . >/dev/null) ||
    { echo "FAILED: $example wrote no example files" >&2; exit 1; }

# wine's server opens the files, in its own mount namespace: a server
# already running for the shared prefix (another test's) would not see
# the tmpfs. So the programs run on a prefix of this test's own, whose
# server starts inside the namespace: a folder of links to the shared
# prefix's parts (a new folder, so a new server; a copy would take a
# gigabyte). A registry the server saves replaces the link, not the
# shared file. TMPDIR keeps the server's socket folder in the work
# folder; the server is ended before the namespace is left.
mkdir "$work/prefix" "$work/tmp"
for part in .update-timestamp dosdevices drive_c system.reg user.reg userdef.reg; do
    ln -s "$shared_prefix/$part" "$work/prefix/$part"
done

# Inside the namespace: for each row a tmpfs of its size holding the
# example files, the dry run and the tool on it, each program's output,
# exit status and the files' sizes as the tool left them kept in the
# work folder. Nothing is checked here, so that the server always ends.
run_rows() {
    set -u
    export WINEPREFIX=$work/prefix TMPDIR=$work/tmp
    cd "$work"
    local row name size names stops status=0
    for row in "${rows[@]}"; do
        read -r name size names stops <<<"$row"
        mkdir "$name"
        mount -t tmpfs -o "size=$size" tmpfs "$name" || { status=77; break; }
        cp files/cnames.@@@ files/cnames.add "$name"/ || { status=1; break; }
        for ((i = 0; i < names; i++)); do printf 'NAME %d\r\n' "$i"; done >"$name.txt"
        for program in plan:vantoris-plan.exe tool:vantoris.exe; do
            sh "$retry" "$programs/${program#*:}" "$name/cnames.@@@" "$name/cnames.add" \
                "$name.txt" 1 3 >"$name.${program%:*}"
            echo $? >"$name.${program%:*}.st"
        done
        stat -c %s "$name/cnames.@@@" "$name/cnames.add" >"$name.sizes" || { status=1; break; }
    done
    # Only this prefix's server, the one started in here.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    return "$status"
}
export work programs retry
export -f run_rows
rows_text=$(printf '%s\n' "${rows[@]}")
export rows_text
status=0
# shellcheck disable=SC2016 # expanded by the shell inside the namespace
unshare -m bash -c 'mapfile -t rows <<<"$rows_text"; run_rows' || status=$?
if [[ $status -ne 0 ]]; then
    [[ $status -eq 77 ]] && echo "SKIPPED: cannot mount a tmpfs in a mount namespace"
    exit "$status"
fi

failed=0
fail() {
    echo "FAILED: $name: $*" >&2
    failed=1
}

# The numbers the tool printed after its banner line, each followed by a
# space, one a line; then what follows them.
tool_numbers() {
    tail -n +2 "$1" | tr -d '\r' | grep -oE '^([0-9]+ )*' | tr ' ' '\n' | sed '/^$/d'
}
tool_rest() {
    tail -n +2 "$1" | tr -d '\r' | sed -E 's/^([0-9]+ )*//'
}
# The confs the dry run listed: the rows after its header, the lines
# under them left out; then the first line after them.
plan_rows() {
    tr -d '\r' <"$1" | awk 'NR == 1 { next }
        /^         / { next }
        /^ *-?[0-9]+  / { print $1; next }
        { exit }'
}
plan_after() {
    tr -d '\r' <"$1" | awk 'NR == 1 || /^         / || /^ *-?[0-9]+  / { next } { print; exit }'
}
# The size the summary gives a file: "FILE grows from A to B bytes" or
# "FILE stays A bytes".
summary_size() {
    tr -d '\r' <"$1" | awk -v file="$2 " 'index($0, file) == 1 && / bytes$/ { print $(NF - 1); exit }'
}

for row in "${rows[@]}"; do
    read -r name size names stops <<<"$row"
    plan=$work/$name.plan tool=$work/$name.tool
    plan_status=$(<"$plan.st") tool_status=$(<"$tool.st")
    mapfile -t sizes <"$work/$name.sizes"
    printed=$(tool_numbers "$tool")
    [[ $(plan_rows "$plan") == "$printed" ]] ||
        fail "the dry run lists other confs than the tool printed: $(tail -n +2 "$tool")"
    [[ $(summary_size "$plan" "conf data file") == "${sizes[0]}" ]] ||
        fail "the tool left the conf data file at ${sizes[0]} bytes, the dry run says otherwise"
    [[ $(summary_size "$plan" "extension file") == "${sizes[1]}" ]] ||
        fail "the tool left the extension file at ${sizes[1]} bytes, the dry run says otherwise"
    if [[ $stops == fits ]]; then
        [[ $tool_status -eq 0 ]] || fail "the tool stopped, exit $tool_status: $(<"$tool")"
        [[ $plan_status -eq 0 ]] || fail "the dry run's exit status is $plan_status, not 0"
        grep -q '^verdict: clean' "$plan" || fail "the dry run's verdict is not clean"
        grep -q 'warning' "$plan" && fail "the dry run warns"
    else
        count=$(wc -l <<<"$printed")
        last=$(tail -n 1 <<<"$printed")
        made=$((count - 1)) word=confs
        [[ $made -eq 1 ]] && word=conf
        [[ $tool_status -eq 1 && -n $printed ]] ||
            fail "the tool did not stop after a conf, exit $tool_status: $(<"$tool")"
        [[ $(tool_rest "$tool") == "Unable to write "* ]] ||
            fail "the tool's message is not \"Unable to write FILE\": $(tool_rest "$tool")"
        [[ $(plan_after "$plan") == "$(tool_rest "$tool")" ]] ||
            fail "the dry run's message differs from the tool's: $(plan_after "$plan")"
        [[ $plan_status -eq 4 ]] || fail "the dry run's exit status is $plan_status, not 4"
        grep -q "^verdict: stops at conf $last after making $made $word:" "$plan" ||
            fail "the dry run's verdict is not \"stops at conf $last after making $made $word\""
        cut="extension file"
        [[ $(tool_rest "$tool") == *.@@@ ]] && cut="conf data file"
        grep -q "^         cut:       its record in the $cut may be left cut" "$plan" ||
            fail "the dry run does not say that its record in the $cut may be left cut"
        grep -q 'free space may change' "$plan" || fail "the dry run does not say free space may change"
    fi
    ((failed == 0)) || { cat "$plan" >&2; exit 1; }
    echo "$name: the dry run's word holds under wine (tool exit $tool_status, files ${sizes[*]} bytes)"
done
