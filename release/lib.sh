# The steps of release/run (sourced by it; it sets release, dist, guide,
# version and SOURCE_DATE_EPOCH).

maintainer="VANTORIS maintainers <vantoris@example.invalid>"

say() {
    echo "release: $*"
}

# Runs a command with its output in a log, shown only when it fails.
logged() {
    local log=$1
    shift
    "$@" >>"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "release: FAILED: $* (log: $log)" >&2
        return 1
    }
}

cache_value() {
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# Configures a preset, builds it and runs its tests, so that the
# programs shipped are those the tests ran on: `cmake --workflow --preset
# PRESET`, the README's test command, so that a CI run that releases
# builds and tests each preset once. On Linux the static links of the
# tool, the viewer and the dry run (the same objects), for the archives,
# too.
# PRESET ARCH FRESH TESTS: with FRESH true the preset's build folder is
# emptied first, so that nothing of an earlier build can reach the files;
# with TESTS false the tests are not run and only what ships is built (a
# check that the same bytes are made again, after a tested run of the
# same commit): the programs and, for the example files, the generator.
build_preset() {
    local preset=$1 arch=$2 fresh=$3 tests=$4 log=$release/logs/$1.log
    local statics=() shipped=(vantoris vantoris-show vantoris-plan)
    [[ $arch == - ]] || statics=(vantoris_static vantoris-show_static vantoris-plan_static)
    [[ $preset == dos ]] || shipped+=(vantoris_example)
    local doing="building and testing"
    [[ $tests == true ]] || doing="building (no tests)"
    if [[ $fresh == true ]]; then
        say "$doing preset $preset in an empty build folder"
        rm -rf "build/$preset"
    else
        say "$doing preset $preset"
    fi
    if [[ $tests == true ]]; then
        [[ $preset != windows* ]] || logged "$log" make_wine_prefix
        logged "$log" "${unpreloaded[@]}" cmake --workflow --preset "$preset"
        ((${#statics[@]} == 0)) || logged "$log" cmake --build --preset "$preset" --target "${statics[@]}"
    else
        logged "$log" cmake --preset "$preset"
        logged "$log" cmake --build --preset "$preset" --target "${shipped[@]}" "${statics[@]}"
    fi
}

# What the tests run under: no preloaded library. .ci/release's second
# run preloads faketime's, which wine cannot start with and which the
# loaders of the other architectures' test programs refuse on standard
# error.
unpreloaded=(env -u LD_PRELOAD)

# The Windows tests' wine prefix (cmake/mingw_w64.cmake), made before
# they run: made by their parallel first starts, it can be half made for
# one of them, which then fails.
make_wine_prefix() {
    local prefix=$PWD/build/wineprefix
    [[ ! -d $prefix ]] || return 0
    "${unpreloaded[@]}" LC_ALL=C.UTF-8 WINEDEBUG=-all WINEPREFIX="$prefix" WINEDLLOVERRIDES=mscoree,mshtml= wineboot -i &&
        "${unpreloaded[@]}" WINEPREFIX="$prefix" wineserver -w
}

# The manuals as pages that Windows users open in their browser.
render_manuals() {
    local page
    for page in vantoris vantoris-show vantoris-plan; do
        mandoc -T html "doc/$page.1" >"$release/$page.html"
    done
}

crlf() {
    sed 's/\r*$/\r/' "$1" >"$2"
}

# Fixes the modes and time stamps of a staged tree: the tree's content
# alone decides the archive.
settle() {
    find "$1" -type d -exec chmod 0755 {} +
    find "$1" -type f -exec chmod 0644 {} +
    local program
    for program in "${@:2}"; do
        chmod 0755 "$program"
    done
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# The files of the guide's worked example, FOLDER [upper]: made by the
# native build's generator (example/), with 8.3 upper-case names for DOS.
put_examples() {
    local folder=$1 name
    mkdir -p "$folder"
    build/default/vantoris_example "$folder" >/dev/null
    [[ ${2-} == upper ]] || return 0
    for name in cnames.@@@ cnames.add conflist.txt; do
        mv "$folder/$name" "$folder/${name^^}"
    done
}

# Copies a built program, stripped by its own toolchain's strip.
put_program() {
    local build=$1 from=$2 to=$3
    "$(cache_value "$build" CMAKE_STRIP)" -o "$to" "$build/$from"
}

linux_archive() {
    local platform=$1 preset=$2
    local name=vantoris-$version-$platform stage=$release/stage/$platform
    local folder=$stage/$name
    mkdir -p "$folder"
    put_program "build/$preset" vantoris_static "$folder/vantoris"
    put_program "build/$preset" vantoris-show_static "$folder/vantoris-show"
    put_program "build/$preset" vantoris-plan_static "$folder/vantoris-plan"
    cp LICENSE doc/vantoris.1 doc/vantoris-show.1 doc/vantoris-plan.1 "$folder/"
    cp "$guide" "$folder/README"
    put_examples "$folder/examples"
    settle "$folder" "$folder/vantoris" "$folder/vantoris-show" "$folder/vantoris-plan"
    say "$dist/$name.tar.gz"
    tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu \
        --mtime="@$SOURCE_DATE_EPOCH" -C "$stage" -cf - "$name" | gzip -9n >"$dist/$name.tar.gz"
}

windows_zip() {
    local platform=$1 preset=$2
    local name=vantoris-$version-$platform stage=$release/stage/$platform
    local folder=$stage/$name
    mkdir -p "$folder"
    put_program "build/$preset" vantoris.exe "$folder/vantoris.exe"
    put_program "build/$preset" vantoris-show.exe "$folder/vantoris-show.exe"
    put_program "build/$preset" vantoris-plan.exe "$folder/vantoris-plan.exe"
    crlf LICENSE "$folder/LICENSE.txt"
    crlf "$guide" "$folder/README.txt"
    cp "$release/vantoris.html" "$release/vantoris-show.html" "$release/vantoris-plan.html" "$folder/"
    put_examples "$folder/examples"
    settle "$folder" "$folder/vantoris.exe" "$folder/vantoris-show.exe" "$folder/vantoris-plan.exe"
    say "$dist/$name.zip"
    (cd "$stage" && find "$name" | sort | zip -q -X -9 -@ "../../dist/$name.zip")
}

# The DOS programs, each NAME.COM with its manual NAME.TXT: the name
# and the man page it is rendered from.
dos_programs=(VANTORIS:vantoris VANSHOW:vantoris-show VANPLAN:vantoris-plan)

# A manual as plain text for DOS (TYPE, MORE, EDIT): no overstrike.
render_dos_manual() {
    mandoc -T ascii "doc/$1.1" | sed 's/.\x08//g' >"$release/$1.txt"
}

# The DOS zip: one folder VANTORIS, every name 8.3 and upper case, every
# text in CR LF; README.TXT is the operator's guide that release/run
# names in guide.
dos_zip() {
    local preset=$1
    local name=vantoris-$version-dos stage=$release/stage/dos
    local folder=$stage/VANTORIS program programs=()
    mkdir -p "$folder"
    for program in "${dos_programs[@]}"; do
        cp "build/$preset/${program%%:*}.COM" "$folder/"
        render_dos_manual "${program#*:}"
        crlf "$release/${program#*:}.txt" "$folder/${program%%:*}.TXT"
        programs+=("$folder/${program%%:*}.COM")
    done
    crlf LICENSE "$folder/LICENSE.TXT"
    crlf "$guide" "$folder/README.TXT"
    put_examples "$folder/EXAMPLES" upper
    settle "$folder" "${programs[@]}"
    say "$dist/$name.zip"
    (cd "$stage" && find VANTORIS | sort | zip -q -X -9 -@ "../../dist/$name.zip")
}

# The FreeDOS package VANTORIS.ZIP, laid out as FreeDOS's package
# managers (FDINST, FDNPKG) install it under %DOSDIR%: APPINFO with the
# LSM record; BIN with the programs, the DOS zip's very files;
# DOC\VANTORIS with the manuals, the guide, the licence and the
# examples, as the DOS zip has them; SOURCE\VANTORIS\SOURCES.ZIP with
# the commit's sources. Every name 8.3 and upper case, every text of
# its own in CR LF. dos_zip has staged the DOS zip's folder first.
freedos_package() {
    local stage=$release/stage/freedos dos=$release/stage/dos/VANTORIS program programs=()
    local doc=$stage/DOC/VANTORIS
    mkdir -p "$stage/APPINFO" "$stage/BIN" "$doc" "$stage/SOURCE/VANTORIS"
    for program in "${dos_programs[@]}"; do
        cp "$dos/${program%%:*}.COM" "$stage/BIN/"
        cp "$dos/${program%%:*}.TXT" "$doc/"
        programs+=("$stage/BIN/${program%%:*}.COM")
    done
    cp "$dos/LICENSE.TXT" "$dos/README.TXT" "$doc/"
    cp -r "$dos/EXAMPLES" "$doc/"
    freedos_lsm | sed 's/$/\r/' >"$stage/APPINFO/VANTORIS.LSM"
    git archive --format=zip -9 --prefix="vantoris-$version/" HEAD >"$stage/SOURCE/VANTORIS/SOURCES.ZIP"
    settle "$stage" "${programs[@]}"
    say "$dist/VANTORIS.ZIP"
    (cd "$stage" && find APPINFO BIN DOC SOURCE | sort | zip -q -X -9 -@ "../../dist/VANTORIS.ZIP")
}

# The package's LSM record; the entered date is the commit's.
freedos_lsm() {
    cat <<EOF
Begin3
Title:          VANTORIS
Version:        $version
Entered-date:   $(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)
Description:    Adds new confs to a DOS-era host application's conf files
Keywords:       conf, conf list, host application, batch
Author:         the VANTORIS authors
Maintained-by:  $maintainer
Primary-site:   https://vantoris.example.invalid/
Platforms:      DOS (3.30 or later, on a 386 or later), FreeDOS
Copying-policy: MIT
End
EOF
}

debian_package() {
    local preset=$1 arch=$2
    local work=$release/deb/$arch
    local root=$work/debian/vantoris
    local doc=$root/usr/share/doc/vantoris
    logged "$release/logs/$preset.log" cmake --install "build/$preset" --prefix "$PWD/$root/usr" --strip
    gzip -9n "$root"/usr/share/man/man1/*.1
    mkdir -p "$doc" "$root/DEBIAN"
    cp "$guide" "$doc/README"
    put_examples "$doc/examples"
    debian_copyright >"$doc/copyright"
    debian_changelog | gzip -9n >"$doc/changelog.gz"
    (cd "$root" && find usr -type f | sort | xargs md5sum) >"$root/DEBIAN/md5sums"
    debian_control "$arch" "$work" >"$root/DEBIAN/control"
    settle "$root" "$root"/usr/bin/*
    local deb=$dist/vantoris_${version}_$arch.deb
    say "$deb"
    logged "$release/logs/$preset.log" dpkg-deb --root-owner-group -Zxz --build "$root" "$deb"
}

# The shared libraries the programs need on that architecture, as Debian
# finds them: from the symbols and shlibs files of the target's C
# library (for a cross target, Debian's cross package of that same
# libraries, whose names carry the architecture: libc6:armhf or
# libgcc-s1-armhf-cross in an armhf package is plain libc6 or libgcc-s1).
debian_depends() {
    local arch=$1 work=$2 triplet libraries=()
    triplet=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
    [[ ! -d /usr/$triplet/lib ]] || libraries=(-l"/usr/$triplet/lib")
    printf 'Source: vantoris\n\nPackage: vantoris\nArchitecture: %s\n' "$arch" >"$work/debian/control"
    (cd "$work" && dpkg-shlibdeps -O "${libraries[@]}" debian/vantoris/usr/bin/*) |
        sed -n "s/^shlibs:Depends=//; s/:$arch\\b//g; s/-$arch-cross\\b//g; p"
}

debian_control() {
    local arch=$1 work=$2 size
    size=$(du -sk --apparent-size "$work/debian/vantoris/usr" | cut -f1)
    cat <<EOF
Package: vantoris
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $size
Depends: $(debian_depends "$arch" "$work")
Section: utils
Priority: optional
Multi-Arch: foreign
Description: adds new confs to a DOS-era host application's conf files
 Copies a template conf of the host application's conf data file and
 conf extension file into a run of new confs, one per line of a conf
 list, and edits both binary files in place without locking them.
 vantoris-show lists the confs of the two files: number, name and path.
 vantoris-plan, a dry run, lists what a run would make and overwrite.
EOF
}

# The machine-readable form of LICENSE.
debian_copyright() {
    cat <<EOF
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vantoris

Files: *
Copyright: $(sed -n 's/^Copyright (c) //p' LICENSE)
License: Expat
EOF
    sed -n '/^Permission is hereby granted/,$p' LICENSE | sed 's/^$/./; s/^/ /'
}

debian_changelog() {
    cat <<EOF
vantoris ($version) unstable; urgency=medium

  * Release $version.

 -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")
EOF
}
