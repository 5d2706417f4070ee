#!/usr/bin/env bash
# Sources each program's bash completion and completes partial words as bash would call it:
# the commands, each command's options (the same as the command's own --help lists), the
# models, files, and the serial numbers that a daemon of the test's own lists.
#   check-completion.sh COMPLETIONS_DIR VONNET_EMU VONNET_CLI [VONNET]
set -u
dir=$1 emu=$2 cli=$3 gui=${4:-}
# The help pages are read in English, where their headings are "Commands:" and "Options:".
export VONNET_LANG=en
failures=0

fail() {
    echo "check-completion: $*" >&2
    failures=$((failures + 1))
}

# The completion of the line's last word: COMPREPLY, sorted, on one line.
completed() {
    local function=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
    words "${COMPREPLY[@]}"
}

# The words given, each once, sorted, on one line.
words() {
    (($# == 0)) || printf '%s\n' "$@" | sort -u | paste -sd ' '
}

# expect FUNCTION "WORDS" WORD...: the last word completes to exactly WORDS.
expect() {
    local function=$1 expected
    # shellcheck disable=SC2086
    expected=$(words $2)
    shift 2
    local got
    got=$(completed "$function" "$@")
    [[ $got == "$expected" ]] || fail "'$*' completes to '$got', not '$expected'"
}

# The long options a usage text lists, one per option line ("  -y,--yes ...").
listed_options() {
    sed -n 's/^ \{2,\}\(-[A-Za-z], \?\)\?\(--[a-z][a-z0-9-]*\).*/\2/p' | sort -u | paste -sd ' '
}

# The long options the completion offers after the words given.
offered_options() {
    local function=$1
    shift
    completed "$function" "$@" -- | tr ' ' '\n' | grep '^--' | sort -u | paste -sd ' '
}

# check_options FUNCTION PROGRAM COMMAND...: the completion offers what --help lists.
check_options() {
    local function=$1 program=$2
    shift 2
    local listed offered
    listed=$("$program" "$@" --help | listed_options)
    offered=$(offered_options "$function" "$(basename "$program")" "$@")
    [[ -n $listed ]] || fail "$(basename "$program") $* --help lists no option"
    [[ $listed == "$offered" ]] ||
        fail "$(basename "$program") $*: --help lists '$listed', the completion offers '$offered'"
}

# check_commands FUNCTION PROGRAM: the completion offers every command the overview lists,
# and only commands the program has (each answers its --help).
check_commands() {
    local function=$1 program=$2 name listed offered command
    name=$(basename "$program")
    listed=$("$program" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p' |
        sort -u)
    offered=$(completed "$function" "$name" "")
    [[ -n $listed ]] || fail "$name --help lists no command"
    for command in $listed; do
        [[ " $offered " == *" $command "* ]] ||
            fail "$name --help lists the command $command, the completion does not offer it"
    done
    for command in $offered; do
        "$program" "$command" --help >/dev/null 2>&1 ||
            fail "the completion offers $name $command, which has no --help"
    done
}

for name in vonnet vonnet-cli vonnet-emu; do
    [[ -f $dir/$name ]] || fail "no completion file $dir/$name"
done
# shellcheck source=/dev/null
source "$dir/vonnet-emu"
# shellcheck source=/dev/null
source "$dir/vonnet-cli"
# shellcheck source=/dev/null
source "$dir/vonnet"
[[ $(complete -p vonnet-emu) == "complete -F _vonnet_emu vonnet-emu" ]] || fail "vonnet-emu not hooked"
[[ $(complete -p vonnet-cli) == "complete -F _vonnet_cli vonnet-cli" ]] || fail "vonnet-cli not hooked"
[[ $(complete -p vonnet) == "complete -F _vonnet vonnet" ]] || fail "vonnet not hooked"

# vonnet-emu: commands, options, models, faults.
expect _vonnet_emu "plug" vonnet-emu pl
expect _vonnet_emu "serve stop" vonnet-emu s
expect _vonnet_emu "--help --version" vonnet-emu --
expect _vonnet_emu "--json" vonnet-emu dump 1 --j
expect _vonnet_emu "--show-secrets --socket" vonnet-emu dump --s
expect _vonnet_emu "--follow" vonnet-emu trace --f
expect _vonnet_emu "LX-900AW" vonnet-emu plug LX-900A
expect _vonnet_emu "LX-900AW" vonnet-emu plug --serial 5 LX-900A
expect _vonnet_emu "--needs-save --no-encd --no-evt0" vonnet-emu plug LX-900NW --n
expect _vonnet_emu "LX-915-P LX-915-Pt" vonnet-emu plug LX-900NW --remote LX-915-P
expect _vonnet_emu "LX-915-P LX-915-Pt" vonnet-emu plug LX-900NW --remote = LX-915-P
expect _vonnet_emu "delay dtim-busy" vonnet-emu fault 00A00001 d
expect _vonnet_emu "corrupt-store" vonnet-emu fault 00A00001 co
expect _vonnet_emu "WSETF WSUCP" vonnet-emu fault 00A00001 corrupt-store WS
expect _vonnet_emu "" vonnet-emu fault 00A00001 delay WS
expect _vonnet_emu "" vonnet-emu fault 00A00001 corrupt-store WSETF ""
# The fault kinds: those `vonnet-emu fault --help` lists.
listed=$("$emu" fault --help | sed -n '/^Faults/,$s/^  \([a-z][a-z-]*\) .*/\1/p' |
    sort -u | paste -sd ' ')
offered=$(completed _vonnet_emu vonnet-emu fault 00A00001 "")
[[ -n $listed && $listed == "$offered" ]] ||
    fail "vonnet-emu fault --help lists the kinds '$listed', the completion offers '$offered'"
expect _vonnet_emu "" vonnet-emu plug LX-900NW --serial ""
# --after takes a duration, which is the user's to write, and leaves the arguments as they are.
expect _vonnet_emu "--after --apn-busy" vonnet-emu plug LX-900NW --a
expect _vonnet_emu "--after" vonnet-emu unplug 00A00001 --a
expect _vonnet_emu "" vonnet-emu plug LX-900NW --after ""
expect _vonnet_emu "" vonnet-emu unplug --after = ""
expect _vonnet_emu "LX-900AW" vonnet-emu plug --after 2s LX-900A
expect _vonnet_emu "" vonnet-emu unplug -- --so
expect _vonnet_emu "dump" vonnet-emu help du
check_commands _vonnet_emu "$emu"
for command in serve plug unplug list dump fault trace stop; do
    check_options _vonnet_emu "$emu" "$command"
done

# The serial numbers of the plugged units, from a daemon of this test's own.
run=$(mktemp -d /tmp/vonnet-completion-XXXXXX)
socket=$run/socket
"$emu" serve --socket "$socket" </dev/null >"$run/daemon.log" 2>&1 &
daemon=$!
cleanup() {
    kill "$daemon" 2>/dev/null
    wait "$daemon" 2>/dev/null
    rm -rf "$run"
}
trap cleanup EXIT
for _ in $(seq 200); do
    "$emu" list --socket "$socket" >/dev/null 2>&1 && break
    sleep 0.05
done
"$emu" plug LX-900AW --serial A00042 --socket "$socket" >/dev/null || fail "plug failed"
"$emu" plug LX-900NW --serial 9C0007 --socket "$socket" >/dev/null || fail "plug failed"
# A unit still waiting to be plugged is not offered: only the units listed are.
"$emu" plug LX-900NW --serial 9C0008 --after 10m --socket "$socket" >/dev/null || fail "plug failed"
expect _vonnet_emu "00A00042" "$emu" dump --socket "$socket" 00A
expect _vonnet_emu "009C0007 00A00042" "$emu" unplug --socket = "$socket" ""
expect _vonnet_emu "009C0007 00A00042" "$emu" unplug --after 1.5s --socket "$socket" ""
expect _vonnet_emu "009C0007" "$emu" fault --socket "$socket" 009
expect _vonnet_emu "" "$emu" dump --socket "$run/none" 00A
# corrupt-store: every write a unit names in its usage is offered.
"$emu" plug LX-900MBS --serial A20001 --socket "$socket" >/dev/null || fail "plug failed"
writes=$(completed _vonnet_emu vonnet-emu fault 00A20001 corrupt-store "")
for serial in 00A00042 009C0007 00A20001; do
    named=$("$emu" fault "$serial" corrupt-store --socket "$socket" 2>&1 |
        sed -n "s/.*this unit's writes: \(.*\))$/\1/p")
    [[ -n $named ]] || fail "vonnet-emu fault $serial corrupt-store names no write"
    for write in $named; do
        [[ " $writes " == *" $write "* ]] || fail "corrupt-store $write is not offered"
    done
done
"$emu" stop --socket "$socket" >/dev/null

# Files: histories for a FILE, any file for encode's OUT, folders to go into.
mkdir -p "$run/files/sub"
touch "$run/files/a.dat" "$run/files/b.DAT" "$run/files/notes.txt"
(
    cd "$run/files" || exit 1
    expect _vonnet_cli "a.dat b.DAT sub" vonnet-cli show ""
    expect _vonnet_cli "a.dat b.DAT notes.txt sub" vonnet-cli encode a.dat ""
    expect _vonnet "a.dat b.DAT sub" vonnet ""
    exit "$failures"
) || failures=$((failures + $?))

# vonnet-cli: commands, subcommands, options, models.
expect _vonnet_cli "inspect" vonnet-cli ins
expect _vonnet_cli "show set" vonnet-cli base-channel ""
expect _vonnet_cli "--group" vonnet-cli base-channel set --g
expect _vonnet_cli "LX-900DC" vonnet-cli plan x.dat --model LX-900D
expect _vonnet_cli "LX-900DC" vonnet-cli plan x.dat --model = LX-900D
expect _vonnet_cli "remote-channel" vonnet-cli help rem
expect _vonnet_cli "--serial --since" vonnet-cli log --s
expect _vonnet_cli "" vonnet-cli log --serial ""
check_commands _vonnet_cli "$cli"
for command in inspect show encode copy plan "base-channel show" "base-channel set" \
    remote-channel log; do
    # shellcheck disable=SC2086
    check_options _vonnet_cli "$cli" $command
done

# vonnet: its options.
expect _vonnet "--help" vonnet --h
expect _vonnet "offscreen" vonnet -platform off
if [[ -n $gui ]]; then
    listed=$("$gui" --help | listed_options)
    offered=$(offered_options _vonnet vonnet)
    [[ $listed == "$offered" ]] ||
        fail "vonnet --help lists '$listed', the completion offers '$offered'"
fi

((failures == 0)) || exit 1
echo "check-completion: every completion as expected"
