#!/usr/bin/env bash
# Stops the daemon start-emulator.sh started: SIGTERM to its process id, then waits until
# it has ended (SIGKILL after a deadline). Fails when the daemon did not end cleanly: still
# running, socket left behind, or a sanitizer report in its output.
# Usage: stop-emulator.sh SOCKET PIDFILE LOG
set -u
socket=$1 pidfile=$2 log=$3
deadline_seconds=10

# Running and not yet a zombie: the daemon's parent, the start script, is long gone, and
# whoever inherited it may be slow to reap it.
alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    [[ ! $stat =~ ^[0-9]+\ \(.*\)\ Z ]]
}

if [[ ! -f $pidfile ]]; then
    echo "stop-emulator: no daemon was started ($pidfile missing)" >&2
    exit 1
fi
pid=$(<"$pidfile")
rm -f "$pidfile"
status=0
if [[ ! $pid =~ ^[0-9]+$ ]] || ! grep -qs "vonnet-emu" "/proc/$pid/cmdline"; then
    echo "stop-emulator: process '$pid' is not the daemon any more" >&2
    exit 1
fi
kill -TERM "$pid"
start=$SECONDS
while alive "$pid"; do
    if ((SECONDS - start >= deadline_seconds)); then
        echo "stop-emulator: daemon $pid did not end within ${deadline_seconds}s" >&2
        kill -KILL "$pid" 2>/dev/null
        status=1
        break
    fi
    sleep 0.02
done
if [[ -e $socket ]]; then
    echo "stop-emulator: the daemon left its socket $socket behind" >&2
    status=1
fi
if grep -qE "ERROR: [A-Za-z]+Sanitizer|Sanitizer has encountered|runtime error:" "$log"; then
    echo "stop-emulator: the daemon reported:" >&2
    cat "$log" >&2
    status=1
fi
exit $status
