#!/usr/bin/env bash
# Every printing command of the three programs, run as the built programs: with a working
# standard output it prints something and exits 0; into a full device (/dev/full) it exits
# 1 with one line on standard error saying so; into a pipe whose reader has gone it ends
# quietly with 141, and so it does (or finishes first, with 0) piped into `head -c 1`.
#   check-output-failures.sh VONNET_CLI VONNET_EMU VONNET_OR_EMPTY COMM_LIBRARY SAMPLES SOCKET
set -uo pipefail
cli=$1 emu=$2 gui=$3 comm=$4 samples=$5 socket=$6
# The messages are those of an English run; a Japanese one is checked at the end.
export VONNET_LANG=en

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "check-output-failures: $*" >&2
    failures=$((failures + 1))
}

# A unit of its own in the fixture's daemon, and frames for trace to print: the base unit's
# registration table read through the emulator's USB library.
serial=$("$emu" plug LX-900NW --socket "$socket") || {
    echo "check-output-failures: cannot plug a unit at $socket" >&2
    exit 1
}
VONNET_EMULATOR_SOCKET=$socket VONNET_COMM_LIBRARY=$comm "$cli" base-channel show \
    >/dev/null 2>&1

commands=(
    "vonnet-cli|$cli --help"
    "vonnet-cli|$cli --version"
    "vonnet-cli|$cli inspect $samples/LX-900NW.dat"
    "vonnet-cli|$cli inspect --json $samples/LX-900NW.dat"
    "vonnet-cli|$cli show $samples/LX-900AW.dat"
    "vonnet-cli|$cli show --json $samples/LX-900AW.dat"
    "vonnet-cli|$cli plan $samples/LX-900AW.dat --model LX-900MBS"
    "vonnet-cli|$cli plan $samples/LX-900AW.dat --model LX-900MBS --json"
    "vonnet-emu|$emu --help"
    "vonnet-emu|$emu --version"
    "vonnet-emu|$emu list --socket $socket"
    "vonnet-emu|$emu dump $serial --socket $socket"
    "vonnet-emu|$emu dump $serial --json --socket $socket"
    "vonnet-emu|$emu trace --socket $socket"
)
if [[ -n $gui ]]; then
    commands+=("vonnet|$gui --help" "vonnet|$gui --version")
fi

# Standard output on a FIFO whose only reader was closed before the program starts: its
# first write fails with EPIPE (or SIGPIPE), whatever the size of the output.
closed_pipe() {
    local fifo=$work/fifo reader writer status
    rm -f "$fifo"
    mkfifo "$fifo"
    exec {reader}<>"$fifo"
    exec {writer}>"$fifo"
    exec {reader}<&-
    "$@" >&"$writer" 2>"$work/err"
    status=$?
    exec {writer}>&-
    return $status
}

for entry in "${commands[@]}"; do
    program=${entry%%|*}
    read -ra command <<<"${entry#*|}"
    name="${command[*]}"

    "${command[@]}" >"$work/out" 2>"$work/err"
    status=$?
    if ((status != 0)) || [[ ! -s $work/out ]]; then
        fail "$name: status $status with $(wc -c <"$work/out") bytes out: $(<"$work/err")"
        continue
    fi

    "${command[@]}" >/dev/full 2>"$work/err"
    status=$?
    expected="$program: cannot write the output: No space left on device"
    ((status == 1)) || fail "$name >/dev/full: status $status, not 1"
    [[ $(<"$work/err") == "$expected" ]] ||
        fail "$name >/dev/full: standard error '$(<"$work/err")', not '$expected'"

    closed_pipe "${command[@]}"
    status=$?
    ((status == 141)) || fail "$name into a closed pipe: status $status, not 141"
    [[ ! -s $work/err ]] || fail "$name into a closed pipe: said '$(<"$work/err")'"

    "${command[@]}" 2>"$work/err" | head -c 1 >/dev/null
    status=${PIPESTATUS[0]}
    ((status == 0 || status == 141)) || fail "$name | head -c 1: status $status"
    [[ ! -s $work/err ]] || fail "$name | head -c 1: said '$(<"$work/err")'"
done

# A Japanese run says it in its own words; the reason is the system's, in its locale.
VONNET_LANG=ja "$cli" --help >/dev/full 2>"$work/err"
status=$?
((status == 1)) || fail "a Japanese run of --help >/dev/full: status $status, not 1"
[[ $(<"$work/err") == "vonnet-cli: 出力を書き込めませんでした: "?* ]] ||
    fail "a Japanese run of --help >/dev/full: standard error '$(<"$work/err")'"

"$emu" unplug "$serial" --socket "$socket" >/dev/null ||
    fail "cannot unplug $serial again"
if ((failures > 0)); then
    echo "check-output-failures: $failures failures in ${#commands[@]} commands" >&2
    exit 1
fi
echo "check-output-failures: ${#commands[@]} commands, each to a file, /dev/full and closed pipes"
