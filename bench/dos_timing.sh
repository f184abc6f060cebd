# Sourced by bench/run: VANTORIS.COM over the same files and list under
# FreeDOS (qemu, a FAT16 disk) and under DOSBox (a host folder), beside
# the native tool, as ratios. An emulator's time is that of a session
# that runs the tool less that of the same session without the run, so
# that booting and starting count for nothing; medians of dos_runs.
# BENCH_DOS_OTHER_COM names another VANTORIS.COM (say one built without
# the commit after each conf) to time beside build/dos/VANTORIS.COM.
dos_names=10000 dos_runs=3
dos_command='VANTORIS.COM CNAMES.@@@ CNAMES.ADD CONFLIST 2 5 > NUL'

# Seconds between two date +%s%N readings.
elapsed() { awk -v s="$1" -v e="$2" 'BEGIN { printf "%.3f\n", (e - s) / 1e9 }'; }

# The boot floppy's copy with the session's batch, and a fresh FAT16
# disk of 64 MiB holding the files and the list.
freedos_prepare() { # com run|idle
    local batch='@echo off\r\nC:\r\n'
    [ "$2" = run ] && batch+="A:\\\\$dos_command\\r\\n"
    batch+='A:\\EXIT.COM\r\n'
    cp "$freedos_image" "$dos_work/boot.img" && chmod u+w "$dos_work/boot.img" &&
        printf "$batch" >"$dos_work/AUTOEXEC.BAT" && cp "$1" "$dos_work/VANTORIS.COM" &&
        mcopy -o -i "$dos_work/boot.img" "$dos_work/AUTOEXEC.BAT" "$dos_work/VANTORIS.COM" \
            "$dos_work/EXIT.COM" :: &&
        rm -f "$dos_work/c.img" && truncate -s 64M "$dos_work/c.img" &&
        echo 'start=2048, type=0e' | sfdisk -q "$dos_work/c.img" &&
        mkfs.fat -F 16 --offset 2048 "$dos_work/c.img" >/dev/null &&
        MTOOLS_SKIP_CHECK=1 mcopy -i "$dos_work/c.img@@1M" "$dos_work/files/"* ::
}

freedos_seconds() { # com run|idle
    local start end status
    freedos_prepare "$@" >/dev/null 2>&1 || return 2
    start=$(date +%s%N)
    timeout 600 qemu-system-i386 -display none -nodefaults -machine pc -cpu 486 -m 16 \
        -drive "file=$dos_work/boot.img,format=raw,if=floppy,index=0" \
        -drive "file=$dos_work/c.img,format=raw,if=ide,index=0" -boot a \
        -device isa-debug-exit,iobase=0xf4,iosize=0x04 >/dev/null 2>&1
    status=$?
    end=$(date +%s%N)
    [ "$status" -eq 1 ] || return 2 # EXIT.COM ends qemu with status 1
    [ "$2" = idle ] || MTOOLS_SKIP_CHECK=1 mcopy -n -i "$dos_work/c.img@@1M" ::CNAMES.@@@ \
        ::CNAMES.ADD "$dos_work/made/" || return 2
    elapsed "$start" "$end"
}

dosbox_seconds() { # com run|idle
    local start end
    rm -rf "$dos_work/box" && cp -r "$dos_work/files" "$dos_work/box" &&
        cp "$1" "$dos_work/box/VANTORIS.COM" || return 2
    printf '[cpu]\ncore=normal\ncputype=386\ncycles=max\n[mixer]\nnosound=true\n[autoexec]\nmount c "%s"\nc:\n%s\nexit\n' \
        "$dos_work/box" "$([ "$2" = run ] && echo "$dos_command")" >"$dos_work/dosbox.conf"
    start=$(date +%s%N)
    HOME=$dos_work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        timeout 600 dosbox -conf "$dos_work/dosbox.conf" -noconsole >/dev/null 2>&1 || return 2
    end=$(date +%s%N)
    [ "$2" = idle ] || cp "$dos_work/box/CNAMES.@@@" "$dos_work/box/CNAMES.ADD" "$dos_work/made/"
    elapsed "$start" "$end"
}

native_seconds() {
    local start end
    rm -rf "$dos_work/native" && cp -r "$dos_work/files" "$dos_work/native" || return 2
    start=$(date +%s%N)
    (cd "$dos_work/native" && "$tool" CNAMES.@@@ CNAMES.ADD CONFLIST 2 5 >/dev/null) || return 2
    end=$(date +%s%N)
    elapsed "$start" "$end"
}

# The median over dos_runs of a session with the run less one without;
# the files the last run made must be the native tool's.
run_seconds() { # emulator com
    local i with without times=()
    for ((i = 0; i < dos_runs; i++)); do
        mkdir -p "$dos_work/made"
        with=$("${1}_seconds" "$2" run) && without=$("${1}_seconds" "$2" idle) || return 2
        times+=("$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.3f\n", a - b }')")
    done
    cmp -s "$dos_work/made/CNAMES.@@@" "$dos_work/native/CNAMES.@@@" &&
        cmp -s "$dos_work/made/CNAMES.ADD" "$dos_work/native/CNAMES.ADD" || return 3
    printf '%s\n' "${times[@]}" | median
}

# Prints the DOS table; skipped, with the reason, when the DOS build,
# the boot floppy or an emulator is missing.
bench_dos() {
    local com=$root/build/dos/VANTORIS.COM coms emulator program native seconds
    freedos_image=${VANTORIS_FREEDOS_IMAGE:-$root/../shared/freedos/boot.img}
    for need in qemu-system-i386 dosbox mcopy mkfs.fat sfdisk; do
        command -v "$need" >/dev/null || { say "DOS timing skipped: no $need"; return 0; }
    done
    [ -f "$com" ] || { say "DOS timing skipped: no $com (cmake --workflow --preset dos)"; return 0; }
    [ -f "$freedos_image" ] || { say "DOS timing skipped: no $freedos_image"; return 0; }
    coms=("$com")
    [ -n "${BENCH_DOS_OTHER_COM:-}" ] && coms+=("$BENCH_DOS_OTHER_COM")
    dos_work=$work/dos
    mkdir -p "$dos_work/files"
    "$fixture" files "$dos_work/files/CNAMES.@@@" "$dos_work/files/CNAMES.ADD" &&
        "$fixture" list "$dos_work/files/CONFLIST" "$dos_names" || die "cannot make the DOS files"
    printf '\xB0\x00\xE6\xF4\xEB\xFE' >"$dos_work/EXIT.COM" # OUT F4h: qemu's isa-debug-exit
    native=$(for ((i = 0; i < dos_runs; i++)); do native_seconds; done | median)
    echo
    echo "DOS: $dos_names names, output to NUL, template conf 2, new confs from 5; the session's"
    echo "time with the run less without it, median of $dos_runs; ratio to the native tool ($native s)"
    printf '%-8s %9s %9s  %s\n' host seconds ratio program
    for program in "${coms[@]}"; do
        for emulator in freedos dosbox; do
            say "DOS: $emulator, $program"
            seconds=$(run_seconds "$emulator" "$program") || die "$emulator: $program failed or made other files"
            printf '%-8s %9.2f %9.0f  %s\n' "$emulator" "$seconds" \
                "$(awk -v s="$seconds" -v n="$native" 'BEGIN { print s / n }')" "$program"
        done
    done
}
