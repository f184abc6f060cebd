# FreeDOS for the guide's DOS tests (sourced by dos_batch.sh and
# dos_loop.sh): drive C: and one boot from a copy of the boot floppy,
# in qemu, that ends when the boot's batch file does.
# Needs qemu-system-x86, mtools, fdisk and dosfstools.

# mtools reads the partition's FAT without checking the disk's geometry.
export MTOOLS_SKIP_CHECK=1

# Drive C: DISK, one FAT16 partition at 1 MiB of a 16 MiB disk; mtools
# reaches its files as "DISK@@1M".
freedos_disk() {
    truncate -s 16M "$1" &&
        echo 'start=2048, type=0e' | sfdisk -q "$1" &&
        mkfs.fat -F 16 --offset 2048 "$1" $((15 * 1024)) >/dev/null
}

# Boots FreeDOS from a copy of FLOPPY in SCRATCH with DISK as drive C:,
# runs AUTOEXEC (the text of AUTOEXEC.BAT, CR LF line ends) and ends
# qemu after it: freedos_boot SCRATCH FLOPPY DISK AUTOEXEC.
freedos_boot() {
    local scratch=$1 floppy=$2 disk=$3 autoexec=$4
    cp "$floppy" "$scratch/a.img" && chmod u+w "$scratch/a.img" || return 1
    # Ends qemu through the isa-debug-exit port.
    printf '\xb0\x00\xe6\xf4\xeb\xfe' >"$scratch/QUIT.COM"
    printf '%sA:\\QUIT.COM\r\n' "$autoexec" >"$scratch/AUTOEXEC.BAT"
    mcopy -o -i "$scratch/a.img" "$scratch/QUIT.COM" "$scratch/AUTOEXEC.BAT" :: || return 1
    timeout 300 qemu-system-i386 -display none -nodefaults -machine pc -cpu 486 -m 16 \
        -drive "file=$scratch/a.img,format=raw,if=floppy,index=0" \
        -drive "file=$disk,format=raw,if=ide,index=0" -boot a \
        -device isa-debug-exit,iobase=0xf4,iosize=0x04 >"$scratch/qemu.log" 2>&1 || [[ $? == 1 ]] ||
        { echo "FAILED: qemu did not end from DOS" >&2; cat "$scratch/qemu.log" >&2; return 1; }
}
