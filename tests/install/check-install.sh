#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs there: each
# must find its decoding library, USB library and language module in the installed
# folders (nothing is beside the programs in bin/), and nothing may point back into the
# build tree.
#   check-install.sh BUILD_DIR PREFIX VERSION
set -euo pipefail
build=$1
prefix=$2
version=$3

fail() {
    echo "check-install: $*" >&2
    exit 1
}

# No language of the caller's: neither a locale nor a module of their own decides, each
# run below that wants a language names it.
unset LC_ALL LC_MESSAGES LANG VONNET_LANG
export XDG_CONFIG_HOME=$prefix/no-user-config
# The copy log of the installed programs goes to a folder of the check, not the user's.
export XDG_STATE_HOME=$prefix/state

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
bin=$prefix/bin
lib=$prefix/lib/vonnet
data=$prefix/share/vonnet
samples=$data/samples

# The layout.
for file in "$bin/vonnet-cli" "$bin/vonnet-emu" "$lib/libVxCryptFunc.so" \
    "$lib/libvonnet-emu-comm.so" "$data/lang/en.lang" "$samples/LX-900AW.dat" \
    "$samples/LX-900NW-enciphered.dat" "$prefix/share/doc/vonnet/cli-json.md"; do
    [[ -f $file ]] || fail "not installed: ${file#"$prefix"/}"
done
pages=(vonnet-cli vonnet-emu)
[[ -e $bin/vonnet ]] && pages+=(vonnet)
for page in "${pages[@]}"; do
    man_page=$prefix/share/man/man1/$page.1
    [[ -f $man_page.gz ]] && man_page=$man_page.gz
    [[ -f $man_page ]] || fail "no manual page for $page"
    # The pages name the version they describe.
    title=$(zcat -f "$man_page")
    title=${title%%$'\n'*}
    [[ $title == *"\"Vonnet $version\""* ]] ||
        fail "$page.1 is not the page of version $version: $title"
done
# bash-completion finds a program's script by the program's name.
for program in "${pages[@]}"; do
    completion=$prefix/share/bash-completion/completions/$program
    [[ -f $completion ]] || fail "no bash completion for $program"
    bash -n "$completion" || fail "the bash completion of $program does not parse"
done
if [[ -e $bin/vonnet ]]; then
    [[ -f $prefix/share/applications/vonnet.desktop ]] || fail "no desktop entry"
    for size in 48 128 256; do
        [[ -f $prefix/share/icons/hicolor/${size}x$size/apps/vonnet.png ]] ||
            fail "no ${size}x$size icon"
    done
fi
leftovers=$(find "$bin" -mindepth 1 ! -name 'vonnet*' -print -o -name '*.so' -print)
[[ -z $leftovers ]] || fail "more than the programs in bin/: $leftovers"
while IFS= read -r -d '' file; do
    dynamic=$(readelf -d "$file" 2>/dev/null || true)
    if grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic"; then
        fail "${file#"$prefix"/} has a run-time search path: $(grep PATH <<<"$dynamic")"
    fi
done < <(find "$bin" "$lib" -type f -print0)

# --version and --help, on standard output with status 0.
[[ $("$bin/vonnet-cli" --version) == "vonnet-cli $version (Vonnet Ver.1.03)" ]] ||
    fail "vonnet-cli --version: $("$bin/vonnet-cli" --version)"
[[ $("$bin/vonnet-emu" --version) == "vonnet-emu $version" ]] ||
    fail "vonnet-emu --version: $("$bin/vonnet-emu" --version)"
grep -q '^Usage: vonnet-emu COMMAND' <<<"$("$bin/vonnet-emu" --help)" || fail "vonnet-emu --help"
# vonnet-cli's help in the built-in texts, and in English from share/vonnet/lang/en.lang.
grep -q '^使い方: vonnet-cli COMMAND' <<<"$("$bin/vonnet-cli" --help)" || fail "vonnet-cli --help"
grep -q '^Usage: vonnet-cli COMMAND' <<<"$(VONNET_LANG=en "$bin/vonnet-cli" --help)" ||
    fail "VONNET_LANG=en vonnet-cli --help"

# The built-in texts, and the enciphered form read through lib/vonnet/libVxCryptFunc.so.
shown=$("$bin/vonnet-cli" show "$samples/LX-900AW.dat") || fail "show failed"
[[ $(head -n 1 <<<"$shown") == $'機種\tLX-900AW' ]] || fail "show: $(head -n 3 <<<"$shown")"
plain=$("$bin/vonnet-cli" show "$samples/LX-900NW.dat") || fail "show failed"
enciphered=$("$bin/vonnet-cli" show "$samples/LX-900NW-enciphered.dat") ||
    fail "the enciphered sample did not load: the decoding library was not found"
[[ $plain == "$enciphered" ]] || fail "the enciphered sample shows otherwise than the plain one"

# The language module from share/vonnet, named after the desktop program.
cp "$data/lang/en.lang" "$data/vonnet.lang"
english=$("$bin/vonnet-cli" show "$samples/LX-900AW.dat") ||
    fail "show with the English module failed"
rm "$data/vonnet.lang"
[[ $(head -n 2 <<<"$english") == $'Model\tLX-900AW\nSerial number\t50A03A7C' ]] ||
    fail "the English module was not used: $(head -n 2 <<<"$english")"
[[ $(wc -l <<<"$english") == $(wc -l <<<"$shown") ]] || fail "English and Japanese lists differ"

# The language from the locale's name, whether or not the system has that locale:
# share/vonnet/lang/en.lang for English, the built-in texts for Japanese.
[[ $(LANG=en_US.UTF-8 "$bin/vonnet-cli" show "$samples/LX-900AW.dat") == "$english" ]] ||
    fail "LANG=en_US.UTF-8 did not choose share/vonnet/lang/en.lang"
[[ $(LC_ALL=ja_JP.UTF-8 LANG=en_US.UTF-8 "$bin/vonnet-cli" show "$samples/LX-900AW.dat") == \
    "$shown" ]] || fail "LC_ALL=ja_JP.UTF-8 did not keep the built-in texts"

# A copy into an emulated unit, through the USB library found in lib/vonnet: first named
# by VONNET_COMM_LIBRARY, then as libVxLX900Comm.so without the variable.
run=$(mktemp -d /tmp/vonnet-install-XXXXXX)
daemon=
cleanup() {
    if [[ -n $daemon ]] && kill -0 "$daemon" 2>/dev/null; then
        kill "$daemon" 2>/dev/null || true
        wait "$daemon" 2>/dev/null || true
    fi
    rm -rf "$run"
}
trap cleanup EXIT
export VONNET_EMULATOR_SOCKET=$run/socket
"$bin/vonnet-emu" serve </dev/null >"$run/daemon.log" 2>&1 &
daemon=$!
deadline=$((SECONDS + 20))
until "$bin/vonnet-emu" list >/dev/null 2>&1; do
    kill -0 "$daemon" 2>/dev/null || fail "the emulator ended: $(cat "$run/daemon.log")"
    ((SECONDS < deadline)) || fail "the emulator did not answer"
    sleep 0.05
done
serial=$("$bin/vonnet-emu" plug LX-900AW) || fail "plug failed"

copy() {
    timeout 60 "$bin/vonnet-cli" copy "$samples/LX-900AW.dat" --yes </dev/null
}
VONNET_COMM_LIBRARY=$lib/libvonnet-emu-comm.so copy >"$run/copy1.log" 2>&1 ||
    fail "copy through VONNET_COMM_LIBRARY: $(cat "$run/copy1.log")"
grep -q '"WUINF":1' <<<"$("$bin/vonnet-emu" dump "$serial" --json)" ||
    fail "the unit took no settings"

cp "$lib/libvonnet-emu-comm.so" "$lib/libVxLX900Comm.so"
(unset VONNET_COMM_LIBRARY && copy) >"$run/copy2.log" 2>&1 ||
    fail "copy through lib/vonnet/libVxLX900Comm.so: $(cat "$run/copy2.log")"
rm "$lib/libVxLX900Comm.so"
grep -q '"WUINF":2' <<<"$("$bin/vonnet-emu" dump "$serial" --json)" ||
    fail "the second copy sent nothing"
"$bin/vonnet-emu" stop >/dev/null

rm -rf "$prefix"
echo "check-install: the installed programs found their files in $prefix"
