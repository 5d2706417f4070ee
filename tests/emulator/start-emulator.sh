#!/usr/bin/env bash
# Starts the emulator daemon for the end-to-end tests: in the background, its process id
# in PIDFILE, its output in LOG, and returns once the socket answers (or fails after a
# deadline). Usage: start-emulator.sh VONNET_EMU SOCKET PIDFILE LOG
set -u
emu=$1 socket=$2 pidfile=$3 log=$4
deadline_seconds=20

# A daemon left by an interrupted run is stopped first, but only if it is ours.
if [[ -f $pidfile ]]; then
    old=$(<"$pidfile")
    if [[ $old =~ ^[0-9]+$ ]] && grep -qs "vonnet-emu" "/proc/$old/cmdline"; then
        kill "$old" 2>/dev/null
        for _ in $(seq 100); do kill -0 "$old" 2>/dev/null || break; sleep 0.05; done
    fi
    rm -f "$pidfile"
fi

# Detached from the test's output, so that CTest does not wait for the daemon to end.
"$emu" serve --socket "$socket" </dev/null >"$log" 2>&1 &
pid=$!
echo "$pid" >"$pidfile"

start=$SECONDS
until "$emu" list --socket "$socket" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "start-emulator: the daemon ended before it answered:" >&2
        cat "$log" >&2
        rm -f "$pidfile"
        exit 1
    fi
    if ((SECONDS - start >= deadline_seconds)); then
        echo "start-emulator: no answer at $socket within ${deadline_seconds}s" >&2
        kill "$pid" 2>/dev/null
        rm -f "$pidfile"
        exit 1
    fi
    sleep 0.02  # the next look, not a wait for readiness
done
echo "start-emulator: daemon $pid answers at $socket"
