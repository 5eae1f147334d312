#!/usr/bin/env bash
# Idle means idle: after a winning round with sounds on, the real program
# keeps no stream open on the sound server and its threads stop waking.
# A £1 coin lies on every square, so some square always wins. The sound
# server is held still (SIGSTOP) across the end of the throw, as a loaded
# machine answers late: "RollDice" and "RollDiceEnd" are asked for while it
# cannot answer, so the first is cut off before its stream was ever set up.
source "$(dirname "$0")/lib.sh"
command -v pulseaudio >/dev/null || { note "no pulseaudio: nothing to test"; exit 0; }

start_display
fresh_home
start_pulse
[[ -n $PULSE_UP ]] || fail "the sound server did not start"
SERVER_PID=$(cat "$XDG_RUNTIME_DIR/pulse/pid")

# A held server must never outlive the test stopped.
HELD=""
hold() { kill -STOP "$SERVER_PID" && HELD=1; }
release() { [[ -z $HELD ]] || kill -CONT "$SERVER_PID"; HELD=""; }
trap 'release; cleanup' EXIT

# The program's own streams on the server (the keep-alive is not its).
own_streams() {
    pactl list sink-inputs 2>/dev/null | grep -c "application.process.id = \"$APP_PID\""
}
# Context switches of every thread of the program so far, one "name count"
# line per thread.
thread_switches() {
    local t
    for t in /proc/"$APP_PID"/task/*; do
        printf '%s %s\n' "$(cat "$t/comm" 2>/dev/null | tr ' ' _)" \
            "$(awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n}' "$t/status" 2>/dev/null)"
    done
}

open_table

note "a £1 coin on each of the six squares"
for s in 0 1 2 3 4 5; do
    bet_from_pile 2 $((10 - s)) $((56 + 104 * s)) 206 "$s"
done

note "the roll, the server held from 1 s to 4.5 s after the click"
click_table 45 80
clicked=$(date +%s.%N)
wait_for "the roll to begin" 10 hint_hidden
# The throw ends 2.92 s after the click ("RollDice"), the dice stop at most
# 0.45 s later ("RollDiceEnd"); the shaking was set up before the hold.
sleep "$(awk -v c="$clicked" -v n="$(date +%s.%N)" 'BEGIN { d = c + 1 - n; print (d > 0 ? d : 0) }')"
hold
sleep "$(awk -v c="$clicked" -v n="$(date +%s.%N)" 'BEGIN { d = c + 4.5 - n; print (d > 0 ? d : 0) }')"
release
wait_for "the next round" 90 hint_shown
# The last bell rang at least 1.25 s before the next round opened (a
# stake and a piece went home after it): every sound has ended by now.
note "next round open; waiting a second"
sleep 1
streams=$(own_streams)
before=$(thread_switches)
sleep 1
after=$(thread_switches)
woken=$(join <(sort <<<"$before") <(sort <<<"$after") | awk '$3 > $2 { printf "%s +%d  ", $1, $3 - $2 }')
note "the program's streams: $streams; threads woken in 1 s: ${woken:-none}"
((streams == 0)) || fail "a stream of the program is still open a second after its last sound:
$(pactl list sink-inputs 2>/dev/null)"
sound=$(join <(sort <<<"$before") <(sort <<<"$after") | awk '$1 == "sound" { print $3 - $2 }')
[[ -n $sound ]] || fail "the program has no sound thread"
((sound == 0)) || fail "the sound thread woke $sound times in a second of idling"
note "passed"
