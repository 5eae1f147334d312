#!/usr/bin/env bash
# The real program and a sound server that is not there the whole time:
#   sound-server.sh TAVELIN CASE
# late     the server starts five seconds after the program: a roll is heard
# restart  the server is killed and started again between two rolls: the
#          second roll is heard
# none     no server at all: rolls keep their pace, the sound thread idles,
#          the exit is prompt
# What the null sink plays is recorded from its monitor; a roll is heard when
# there is sound in the two seconds after the click on the cup, where the
# shaking and the first rattle of the dice are.
source "$(dirname "$0")/lib.sh"
CASE=${2:?case}
command -v pulseaudio >/dev/null || { note "no pulseaudio: nothing to test"; exit 0; }

start_display
fresh_home
# Where start_pulse puts its server, known before it runs.
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"

to_table() {
    wait_for "the main window" 30 has_main_window "$APP_PID"
    wait_for "the frame at its fixed size" 20 read_normal_geometry
    wait_for "the title screen" 20 title_shown
    click_table 393 352
    wait_for "the table" 20 table_shown
    wait_for "a readable pile" 10 eval 'shot && read_pile'
}

# One £1 coin on the anchor, then a click on the cup; returns at the next
# round. With $1 = record, what plays from the click on is kept as
# RECORDING. Sets ROLL_S, the roll's length in whole seconds.
roll() {
    read -r _ _ ones <<<"$PILE"
    bet_from_pile 2 "$ones" 576 206 5
    [[ ${1:-} == record ]] && start_recording "roll$ROLLS"
    local start=$SECONDS
    click_table 45 80
    wait_for "the roll to begin" 10 hint_hidden
    if [[ ${1:-} == record ]]; then
        # The shaking starts at the click and the rattle 1 s later: both lie
        # in the last two seconds of a recording stopped now.
        sleep 1.8
        stop_recording
    fi
    wait_for "the next round" 60 hint_shown
    ROLL_S=$((SECONDS - start))
    wait_for "a readable pile" 10 eval 'shot && read_pile'
    ROLLS=$((ROLLS + 1))
}
ROLLS=1

# The loudest sample of the recording's last two seconds, 0 to 1.
loudest_in_roll() { sox "$RECORDING" -n trim -2.0 stat 2>&1 | awk '/Maximum amplitude/ {print $3}'; }
roll_heard() { awk -v a="$(loudest_in_roll)" 'BEGIN { exit !(a != "" && a + 0 > 0.01) }'; }

kill_pulse() {
    local pid
    pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
    kill -KILL "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    # What a crashed daemon leaves behind; the next one starts afresh.
    rm -f "$XDG_RUNTIME_DIR/pulse/pid"
    PULSE_UP=""
}

# Context switches of the program's sound thread so far.
sound_thread_switches() {
    local t
    for t in /proc/"$APP_PID"/task/*; do
        [[ $(cat "$t/comm" 2>/dev/null) == sound ]] || continue
        awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n}' "$t/status"
        return 0
    done
    echo 0
}

case $CASE in
late)
    launch
    launched=$SECONDS
    to_table
    # The title tune was asked for with no server: it is simply not heard.
    while ((SECONDS - launched < 5)); do sleep 0.2; done
    start_pulse
    [[ -n $PULSE_UP ]] || fail "the sound server did not start"
    note "server up $((SECONDS - launched))s after the program"
    roll record
    roll_heard || fail "the roll after the server came up was not heard (loudest $(loudest_in_roll))"
    ;;

restart)
    start_pulse
    [[ -n $PULSE_UP ]] || fail "the sound server did not start"
    launch
    to_table
    roll record
    roll_heard || fail "the first roll was not heard (loudest $(loudest_in_roll))"
    kill_pulse
    note "server killed"
    # Down for longer than a quick respawn, as after a crash or an update.
    sleep 4
    start_pulse
    [[ -n $PULSE_UP ]] || fail "the sound server did not start again"
    note "server started again"
    roll record
    roll_heard || fail "the roll after the restart was not heard (loudest $(loudest_in_roll))"
    ;;

none)
    export PULSE_SERVER="unix:$WORK/no-server/native"
    launch
    to_table
    roll
    first=$ROLL_S
    roll
    note "rolls of ${first}s and ${ROLL_S}s without a server"
    ((first <= 15 && ROLL_S <= 15)) || fail "a roll without a server took ${first}s / ${ROLL_S}s"
    # Nothing to play and nobody to play it to: the sound thread sleeps.
    before=$(sound_thread_switches)
    sleep 2
    after=$(sound_thread_switches)
    note "sound thread: $((after - before)) context switches in 2 s"
    ((after - before <= 10)) || fail "the sound thread kept waking: $((after - before)) switches in 2 s"
    start=$SECONDS
    x wmctrl -i -c "$WIN"
    wait_exit "$APP_PID" 10 "the program to end without a server"
    note "ended $((SECONDS - start))s after its close box"
    ;;

*) fail "unknown case $CASE" ;;
esac
note "passed"
