#!/usr/bin/env bash
# Runs the guide's DOS loop for the folders of new confs, as a batch
# file would hold it (%%N), on a real DOS kernel: FreeDOS booted from a
# copy of FLOPPY in qemu, with a FAT16 hard disk as drive C: that holds
# C:\CONFS. Wants C:\CONFS to hold the folders 3 to 6 afterwards, and
# nothing else. DOSBox cannot run it: its prompt has no FOR.
#
#   dos_loop.sh GUIDE FLOPPY
#
# Needs qemu-system-x86, mtools, fdisk and dosfstools.
set -euo pipefail
guide=$1 floppy=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

line=$(sed -n 's/^    DOS:      \(FOR %N IN .*\)$/\1/p' "$guide")
[[ -n $line ]] || { echo "FAILED: no DOS folder loop in $guide" >&2; exit 1; }

cp "$floppy" "$scratch/a.img"
chmod u+w "$scratch/a.img"
# Ends qemu through the isa-debug-exit port.
printf '\xb0\x00\xe6\xf4\xeb\xfe' >"$scratch/QUIT.COM"
printf '@ECHO OFF\r\n%s\r\nA:\\QUIT.COM\r\n' "${line//%/%%}" >"$scratch/AUTOEXEC.BAT"
mcopy -o -i "$scratch/a.img" "$scratch/QUIT.COM" "$scratch/AUTOEXEC.BAT" ::

# Drive C: one FAT16 partition at 1 MiB of a 16 MiB disk.
disk=$scratch/c.img
truncate -s 16M "$disk"
echo 'start=2048, type=0e' | sfdisk -q "$disk"
mkfs.fat -F 16 --offset 2048 "$disk" $((15 * 1024)) >/dev/null
export MTOOLS_SKIP_CHECK=1
mmd -i "$disk@@1M" ::CONFS

timeout 120 qemu-system-i386 -display none -nodefaults -machine pc -cpu 486 -m 16 \
    -drive "file=$scratch/a.img,format=raw,if=floppy,index=0" \
    -drive "file=$disk,format=raw,if=ide,index=0" -boot a \
    -device isa-debug-exit,iobase=0xf4,iosize=0x04 >"$scratch/qemu.log" 2>&1 || [[ $? == 1 ]] ||
    { echo "FAILED: qemu did not end from DOS" >&2; cat "$scratch/qemu.log" >&2; exit 1; }

made=$(mdir -b -i "$disk@@1M" ::CONFS | tr -d '\r' | sed 's|/$||; s|.*/||' | sort | tr '\n' ' ')
[[ $made == "3 4 5 6 " ]] || { echo "FAILED: the DOS loop made in C:\\CONFS: ${made:-nothing}" >&2; exit 1; }
echo "the guide's DOS loop made C:\\CONFS\\3 to 6 under FreeDOS"
