#!/usr/bin/env bash
# Runs the guide's whole VANPLAN batch file, RUN.BAT, under DOS, once for
# each way the dry run can end: on files where the run is clean (it then
# runs VANTORIS, and the files grow), would overwrite, would be refused,
# and would stop part way. Wants each run to say what the guide's batch
# says for that ERRORLEVEL, and the files changed by the clean run only.
#
#   dos_batch.sh freedos|dosbox GUIDE TOOL EXAMPLE VANTORIS.COM VANPLAN.COM [FLOPPY]
#
# TOOL is the native vantoris that makes the files, EXAMPLE the program
# that writes the example files into a folder, FLOPPY the FreeDOS boot
# floppy. FreeDOS runs in qemu with a FAT16 hard disk as drive C:
# (qemu-system-x86, mtools, fdisk, dosfstools); DOSBox mounts a folder.
set -euo pipefail
source "$(dirname "$0")/freedos.sh"
emulator=$1 guide=$2 tool=$3 example=$4 vantoris_com=$5 vanplan_com=$6 floppy=${7:-}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The indented block after the paragraph that introduces RUN.BAT.
awk '/A whole batch file, RUN.BAT/ { intro = 1; next }
     intro && /^    / { print substr($0, 5); block = 1; next }
     block { exit }' "$guide" >"$scratch/guide.bat"
# What each ECHO says goes to SAID.TXT, which neither emulator's shell
# would catch from a batch file's output; the rest is the guide's.
sed 's/^ECHO \(.*\)$/ECHO \1>SAID.TXT/; s/$/\r/' "$scratch/guide.bat" >"$scratch/RUN.BAT"
grep -q 'GOTO STOPS' "$scratch/RUN.BAT" || { echo "FAILED: no RUN.BAT in $guide" >&2; exit 1; }

names() { for ((i = 1; i <= $1; i++)); do printf 'CONF %d\r\n' "$i"; done; }
# Confs 0 to LAST, made from the example's by the tool.
files_to() {
    mkdir -p "$1"
    "$example" "$1" >/dev/null
    names $(($2 - 2)) >"$scratch/list.txt"
    (cd "$1" && "$tool" cnames.@@@ cnames.add "$scratch/list.txt" 1 3 >/dev/null)
}
# The rows: folder, and the first line RUN.BAT prints there.
c=$scratch/c
files_to "$c/CLEAN" 39 && names 3 >"$c/CLEAN/NEWCONFS.TXT"
files_to "$c/LOOK" 44 && names 3 >"$c/LOOK/NEWCONFS.TXT"
mkdir -p "$c/REFUSED" && "$example" "$c/REFUSED" >/dev/null && names 3 >"$c/REFUSED/NEWCONFS.TXT"
# Template 5's folder of 30 bytes: conf 99's path fills the field, conf
# 100's would not fit, and the run stops there.
files_to "$c/STOPS" 39 && names 61 >"$c/STOPS/NEWCONFS.TXT"
path="C:\\$(printf 'Q%.0s' {1..26})\\5"
{ printf '%s' "$path"; head -c $((32 - ${#path})) /dev/zero; } |
    dd of="$c/STOPS/cnames.@@@" bs=1 seek=$((2 + 5 * 548 + 27)) count=32 conv=notrunc 2>/dev/null
declare -A said=([CLEAN]="Made: the new confs are in both files."
                 [LOOK]="Not run: it would overwrite, or a warning. See PLAN.LOG."
                 [REFUSED]="Not run: VANTORIS would refuse it. See PLAN.LOG."
                 [STOPS]="Not run: it would stop part way. See PLAN.LOG.")
rows="CLEAN LOOK REFUSED STOPS"

for row in $rows; do
    mv "$c/$row/cnames.@@@" "$c/$row/CNAMES.@@@" && mv "$c/$row/cnames.add" "$c/$row/CNAMES.ADD"
    rm -f "$c/$row/conflist.txt"
    cp "$scratch/RUN.BAT" "$vantoris_com" "$vanplan_com" "$c/$row/"
    cp "$c/$row/CNAMES.@@@" "$scratch/$row.before"
done
{
    printf '@ECHO OFF\r\nC:\r\n'
    for row in $rows; do printf 'CD \\%s\r\nCALL RUN.BAT\r\nCD \\\r\n' "$row"; done
} >"$c/ALL.BAT"

if [[ $emulator == freedos ]]; then
    disk=$scratch/c.img
    freedos_disk "$disk"
    mcopy -s -i "$disk@@1M" "$c"/* ::
    freedos_boot "$scratch" "$floppy" "$disk" $'@ECHO OFF\r\nCALL C:\\ALL.BAT\r\n'
    rm -rf "$c" && mkdir "$c" && mcopy -s -i "$disk@@1M" '::*' "$c/"
else
    export HOME=$scratch SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    # DOSBox runs a batch file of its autoexec without coming back to it.
    printf 'exit\r\n' >>"$c/ALL.BAT"
    printf '[cpu]\ncputype=386\ncycles=max\n[mixer]\nnosound=true\n[autoexec]\nmount c "%s"\nc:\nALL.BAT\n' \
        "$c" >"$scratch/dosbox.conf"
    timeout 120 dosbox -conf "$scratch/dosbox.conf" -noconsole >/dev/null 2>&1 ||
        { echo "FAILED: dosbox did not end" >&2; exit 1; }
fi

failed=0
for row in $rows; do
    got=$(head -1 "$c/$row/SAID.TXT" 2>/dev/null | tr -d '\r')
    [[ $got == "${said[$row]}" ]] || { echo "FAILED: RUN.BAT on $row said: ${got:-nothing}" >&2; failed=1; }
    changed=no
    cmp -s "$c/$row/CNAMES.@@@" "$scratch/$row.before" || changed=yes
    [[ $changed == "$([[ $row == CLEAN ]] && echo yes || echo no)" ]] ||
        { echo "FAILED: RUN.BAT on $row: files changed: $changed" >&2; failed=1; }
done
((failed == 0)) && echo "the guide's RUN.BAT took each way under $emulator"
exit "$failed"
