# VANTORIS.COM timed under DOS emulators, in two ways.
#
# Sourced by bench/run (bench_dos): VANTORIS.COM over the same files and
# list under FreeDOS (qemu, a FAT16 disk) and under DOSBox (a host
# folder), beside the native tool, as ratios. BENCH_DOS_OTHER_COM names
# another VANTORIS.COM to time beside build/dos/VANTORIS.COM.
#
# Run by itself (bash bench/dos_timing.sh): what the commits and the
# zeros of a gap cost under FreeDOS, each program beside the same
# program without them (build/dos/NOCOMMIT.COM, NOZEROS.COM), in pairs
# of sessions one after the other on fresh copies of the same disk:
#   - 10,000 names onto a FAT16 disk of 64 MiB (goal: within 1.15x),
#   - 1,500 names onto a 1.44 MB floppy (goal: within 1.3x),
#   - one name 100,000 confs past the end, on a FAT16 disk of 128 MiB,
#     against the program writing no zeros in the gap (no goal: the
#     zeros are 80 MB of writes that the other leaves out).
# Needs the dos preset built (cmake --workflow --preset dos), the FreeDOS
# boot floppy (../shared/freedos/boot.img or $VANTORIS_FREEDOS_IMAGE),
# qemu-system-i386, mtools, dosfstools and sfdisk; DOS_RUNS pairs a row
# (5), about 15 minutes.
#
# An emulator's time is that of a session that runs the tool less that
# of the same session without the run, so that booting and starting
# count for nothing; medians of dos_runs. Every run's files are the
# native tool's, byte for byte.
dos_names=10000 dos_runs=3
dos_command='VANTORIS.COM CNAMES.@@@ CNAMES.ADD CONFLIST 2 5 > NUL'

# Seconds between two date +%s%N readings.
elapsed() { awk -v s="$1" -v e="$2" 'BEGIN { printf "%.3f\n", (e - s) / 1e9 }'; }

# The data disk of a session: hd MIB (FAT16, drive C:) or floppy (FAT12,
# drive B:), holding the files and the list of $dos_work/files.
data_disk() { # kind [mib]
    rm -f "$dos_work/data.img"
    if [ "$1" = floppy ]; then
        mformat -C -f 1440 -i "$dos_work/data.img" :: &&
            mcopy -i "$dos_work/data.img" "$dos_work/files/"* ::
    else
        truncate -s "${2}M" "$dos_work/data.img" &&
            echo 'start=2048, type=0e' | sfdisk -q "$dos_work/data.img" &&
            mkfs.fat -F 16 --offset 2048 "$dos_work/data.img" >/dev/null &&
            MTOOLS_SKIP_CHECK=1 mcopy -i "$dos_work/data.img@@1M" "$dos_work/files/"* ::
    fi
}

# The data disk's mtools image name, and its qemu drive.
disk_image() { [ "$1" = floppy ] && echo "$dos_work/data.img" || echo "$dos_work/data.img@@1M"; }
disk_drive() {
    [ "$1" = floppy ] && echo "file=$dos_work/data.img,format=raw,if=floppy,index=1" ||
        echo "file=$dos_work/data.img,format=raw,if=ide,index=0"
}

# The boot floppy's copy with the session's batch: COMMAND on the data
# drive (nothing: an idle session), then EXIT.COM.
freedos_prepare() { # com command kind [mib]
    local drive=C batch
    [ "$3" = floppy ] && drive=B
    batch="@echo off\r\n$drive:\r\n"
    [ -n "$2" ] && batch+="A:\\\\$2\\r\\n"
    batch+='A:\\EXIT.COM\r\n'
    cp "$freedos_image" "$dos_work/boot.img" && chmod u+w "$dos_work/boot.img" &&
        printf "$batch" >"$dos_work/AUTOEXEC.BAT" && cp "$1" "$dos_work/VANTORIS.COM" &&
        mcopy -o -i "$dos_work/boot.img" "$dos_work/AUTOEXEC.BAT" "$dos_work/VANTORIS.COM" \
            "$dos_work/EXIT.COM" :: &&
        data_disk "$3" "${4:-64}"
}

# One session's seconds; after a run, its files are taken to made/.
freedos_session() { # com command kind [mib]
    local start end status image
    freedos_prepare "$@" >/dev/null 2>&1 || return 2
    start=$(date +%s%N)
    timeout 900 qemu-system-i386 -display none -nodefaults -machine pc -cpu 486 -m 16 \
        -drive "file=$dos_work/boot.img,format=raw,if=floppy,index=0" \
        -drive "$(disk_drive "$3")" -boot a \
        -device isa-debug-exit,iobase=0xf4,iosize=0x04 >/dev/null 2>&1
    status=$?
    end=$(date +%s%N)
    [ "$status" -eq 1 ] || return 2 # EXIT.COM ends qemu with status 1
    image=$(disk_image "$3")
    [ -z "$2" ] || MTOOLS_SKIP_CHECK=1 mcopy -n -i "$image" ::CNAMES.@@@ ::CNAMES.ADD \
        "$dos_work/made/" || return 2
    elapsed "$start" "$end"
}

freedos_seconds() { # com run|idle
    local command=
    [ "$2" = run ] && command=$dos_command
    freedos_session "$1" "$command" hd 64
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

# The native tool's run in native/, with ARGUMENTS (the list's name,
# the template, the start); its seconds.
native_seconds() { # [list template start]
    local start end
    rm -rf "$dos_work/native" && cp -r "$dos_work/files" "$dos_work/native" || return 2
    start=$(date +%s%N)
    (cd "$dos_work/native" && "$tool" CNAMES.@@@ CNAMES.ADD "${1:-CONFLIST}" "${2:-2}" "${3:-5}" \
        >/dev/null) || return 2
    end=$(date +%s%N)
    elapsed "$start" "$end"
}

# The files the last run made are the native tool's.
made_as_native() {
    cmp -s "$dos_work/made/CNAMES.@@@" "$dos_work/native/CNAMES.@@@" &&
        cmp -s "$dos_work/made/CNAMES.ADD" "$dos_work/native/CNAMES.ADD"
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
    made_as_native || return 3
    printf '%s\n' "${times[@]}" | median
}

# Whether the DOS build, the boot floppy and the emulators are there;
# says what is missing.
dos_ready() {
    local need
    freedos_image=${VANTORIS_FREEDOS_IMAGE:-$root/../shared/freedos/boot.img}
    for need in qemu-system-i386 "$@" mcopy mformat mkfs.fat sfdisk; do
        command -v "$need" >/dev/null || { say "DOS timing skipped: no $need"; return 1; }
    done
    [ -f "$root/build/dos/VANTORIS.COM" ] ||
        { say "DOS timing skipped: no build/dos/VANTORIS.COM (cmake --workflow --preset dos)"; return 1; }
    [ -f "$freedos_image" ] || { say "DOS timing skipped: no $freedos_image"; return 1; }
    mkdir -p "$dos_work/files" "$dos_work/made"
    printf '\xB0\x00\xE6\xF4\xEB\xFE' >"$dos_work/EXIT.COM" # OUT F4h: qemu's isa-debug-exit
}

# Prints the DOS table; skipped, with the reason, when the DOS build,
# the boot floppy or an emulator is missing.
bench_dos() {
    local com=$root/build/dos/VANTORIS.COM coms emulator program native seconds
    dos_work=$work/dos
    dos_ready dosbox || return 0
    coms=("$com")
    [ -n "${BENCH_DOS_OTHER_COM:-}" ] && coms+=("$BENCH_DOS_OTHER_COM")
    "$fixture" files "$dos_work/files/CNAMES.@@@" "$dos_work/files/CNAMES.ADD" &&
        "$fixture" list "$dos_work/files/CONFLIST" "$dos_names" || die "cannot make the DOS files"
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

# One row of the pairs' table: dos_runs pairs of sessions, A then B, on
# fresh disks, each less the median of as many idle sessions; the
# median of each and of the pairs' ratios A / B.
pair_row() { # label com-a com-b names start kind [mib]
    local label=$1 a=$2 b=$3 names=$4 start=$5 kind=$6 mib=${7:-64} i idle ta tb
    local command="VANTORIS.COM CNAMES.@@@ CNAMES.ADD CONFLIST 2 $start > NUL"
    local times_a=() times_b=() ratios=() idles=()
    "$fixture" list "$dos_work/files/CONFLIST" "$names" || die "cannot make the list"
    native_seconds CONFLIST 2 "$start" >/dev/null || die "the native tool failed"
    for ((i = 0; i < dos_runs; i++)); do
        idles+=("$(freedos_session "$a" "" "$kind" "$mib")") || die "$label: an idle session failed"
    done
    idle=$(printf '%s\n' "${idles[@]}" | median)
    for ((i = 0; i < dos_runs; i++)); do
        say "$label: pair $((i + 1)) of $dos_runs"
        ta=$(freedos_session "$a" "$command" "$kind" "$mib") && made_as_native ||
            die "$label: $a failed or made other files"
        tb=$(freedos_session "$b" "$command" "$kind" "$mib") && made_as_native ||
            die "$label: $b failed or made other files"
        times_a+=("$(awk -v t="$ta" -v i="$idle" 'BEGIN { printf "%.3f", t - i }')")
        times_b+=("$(awk -v t="$tb" -v i="$idle" 'BEGIN { printf "%.3f", t - i }')")
        ratios+=("$(awk -v a="${times_a[-1]}" -v b="${times_b[-1]}" 'BEGIN { printf "%.3f", a / b }')")
    done
    printf '%-34s %9.2f %9.2f %7.3f  %s\n' "$label" \
        "$(printf '%s\n' "${times_a[@]}" | median)" "$(printf '%s\n' "${times_b[@]}" | median)" \
        "$(printf '%s\n' "${ratios[@]}" | median)" "$(echo "${ratios[@]}" | tr ' ' ,)"
}

# The commits and the gap's zeros under FreeDOS, as the table above says.
bench_dos_costs() {
    local dos=$root/build/dos
    for com in NOCOMMIT.COM NOZEROS.COM; do
        [ -f "$dos/$com" ] || die "no build/dos/$com (cmake --workflow --preset dos)"
    done
    "$fixture" files "$dos_work/files/CNAMES.@@@" "$dos_work/files/CNAMES.ADD" ||
        die "cannot make the DOS files"
    echo "VANTORIS.COM under FreeDOS (qemu-system-i386 -cpu 486, TCG) beside the same program"
    echo "without its commits or without the gap's zeros; $dos_runs pairs of sessions on fresh disks,"
    echo "each less the median idle session; template conf 2 of 5, output to NUL"
    echo "host: $(nproc) CPUs ($(sed -n 's/^model name\t*: //p' /proc/cpuinfo | head -1)), load $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "commit: $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet HEAD || echo +changes)"
    printf '%-34s %9s %9s %7s  %s\n' case VANTORIS other ratio pairs
    pair_row "10,000 names, FAT16 / NOCOMMIT" "$dos/VANTORIS.COM" "$dos/NOCOMMIT.COM" 10000 5 hd 64
    pair_row "1,500 names, floppy / NOCOMMIT" "$dos/VANTORIS.COM" "$dos/NOCOMMIT.COM" 1500 5 floppy
    pair_row "gap of 100,000 confs / NOZEROS" "$dos/VANTORIS.COM" "$dos/NOZEROS.COM" 1 100005 hd 128
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -euo pipefail
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    say() { echo "dos_timing: $*" >&2; }
    die() { echo "dos_timing: $*" >&2; exit 2; }
    median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
    tool=$root/build/dos/native/vantoris
    [ -x "$tool" ] || die "no $tool (cmake --workflow --preset dos)"
    mkdir -p "$root/build/bench"
    fixture=$root/build/bench/bench_fixture
    "${CXX:-c++}" -std=c++17 -O2 -o "$fixture" "$root/bench/fixture.cpp" || die "cannot compile bench/fixture.cpp"
    dos_work=$(mktemp -d "$root/build/bench/dos.XXXXXX")
    trap 'rm -rf "$dos_work"' EXIT
    dos_ready || exit 2
    dos_runs=${DOS_RUNS:-5}
    bench_dos_costs
fi
