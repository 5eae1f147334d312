#!/usr/bin/env bash
# The real program under faults of its surroundings, one case per run:
#   faults.sh TAVELIN CASE
# no-sound        no sound server at all: starts, plays, ends promptly
# hung-sound      a sound server that takes the connection and never answers
# no-url-handler  no program for links, or one that never returns
# read-only       the store's directory is read-only at exit
# full            the store's file system is full at exit
# garbage         the store is binary garbage
# deleted         the store is deleted while the program runs
# exit-in-roll    the close box in the middle of a roll
# two-copies      two copies at once, ending together
# close-in-question  the close box while the New Game question is open
# hung-bus        a session bus that takes the connection and never answers
# killed          ended by SIGKILL: the store stays as it was
# signal-term, signal-hup, signal-int
#                 closed by the signal at the title, on the table after a
#                 round, in the middle of a roll, and by two at once: ends
#                 promptly by that signal with the wallet of the moment stored
# session-end     the X session manager (xsm) ends the session in the
#                 middle of a roll: the program closes with the wallet stored
# display-gone    the X server goes away: the program ends, no hang
source "$(dirname "$0")/lib.sh"
CASE=${2:?case}

# A generous bound: the program must end well within it, never hang.
PROMPT=10

# The small file system is mounted in a namespace of the program's own: a user
# namespace mapped to root where the kernel allows one, a plain mount
# namespace as root where it does not (inside a chroot, many containers).
# What the case needs is tried once on a scratch folder, before anything
# starts: where the kernel refuses it, the case cannot be run here, which is
# the machine's doing, not the program's: skipped, with the reason.
skip() { echo "SKIPPED: $*"; exit 77; }
if [[ $CASE == read-only || $CASE == full ]]; then
    mkdir "$WORK/probe"
    probe="mount -t tmpfs -o size=64k tmpfs '$WORK/probe'"
    # A read-only bind remount: a user namespace may refuse to remount the
    # tmpfs itself read-only (status 32 on some kernels), never this.
    [[ $CASE == read-only ]] && probe+=" && mount -o remount,bind,ro '$WORK/probe'"
    if refusal=$(unshare --user --map-root-user --mount sh -c "$probe" 2>&1); then
        MOUNT_NS=(unshare --user --map-root-user --mount)
    elif [[ $(id -u) -eq 0 ]] && root_refusal=$(unshare --mount sh -c "$probe" 2>&1); then
        MOUNT_NS=(unshare --mount)
        note "no private file system in a user namespace here (${refusal:-refused}): a plain mount namespace, as root"
    elif [[ $(id -u) -eq 0 ]]; then
        skip "no private file system possible: a user namespace (${refusal:-refused})" \
            "and a plain mount namespace as root (${root_refusal:-refused}) are both refused"
    else
        skip "no private file system possible: the kernel refuses a user namespace" \
            "(${refusal:-refused}), and a mount namespace of its own needs root"
    fi
fi

# Room for two frames side by side when two copies run.
start_display "$([[ $CASE == two-copies ]] && echo 1600x1200 || echo 1280x1024)"
fresh_home

# Title screen -> Play Game -> the table, with the pile read.
to_table() {
    wait_for "the main window" 30 has_main_window "$APP_PID"
    wait_for "the frame at its fixed size" 20 read_normal_geometry
    wait_for "the title screen" 20 title_shown
    click_table 393 352
    [[ ${1:-} == yes ]] && answer_yes "$APP_PID"
    wait_for "the table" 20 table_shown
    wait_for "a readable pile" 10 eval 'shot && read_pile'
}

write_store() {
    mkdir -p "$(dirname "$CONF")"
    printf '[Settings]\nMainLeft=1500\nMainTop=1500\nSoundOn=True\nStash0=%s\nStash1=%s\nStash2=%s\n' "$@" >"$CONF"
}

# Runs the program with its config directory on a private 64 KiB file
# system, made read-only or full after the old store is written. The
# store's file is copied out after the program ends, as AFTER.
launch_on_small_fs() {
    local how=$1
    AFTER="$WORK/after.conf" BEFORE="$WORK/before.conf"
    printf '[Settings]\nMainLeft=1500\nMainTop=1500\nSoundOn=True\nStash0=1\nStash1=2\nStash2=3\n' >"$BEFORE"
    cat >"$WORK/inner.sh" <<EOF
set -e
mount -t tmpfs -o size=64k tmpfs "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME/Tavelin"
cp "$BEFORE" "$CONF"
if [[ $how == read-only ]]; then mount -o remount,bind,ro "$XDG_CONFIG_HOME"; fi
if [[ $how == full ]]; then dd if=/dev/zero of="$XDG_CONFIG_HOME/filler" bs=1k 2>/dev/null || true; fi
set +e
"$APP" &
echo \$! >"$WORK/app.pid"
wait \$!
echo \$? >"$WORK/inner.rc"
cp "$CONF" "$AFTER"
EOF
    "${MOUNT_NS[@]}" bash "$WORK/inner.sh" >"$WORK/app1.log" 2>&1 &
    INNER_PID=$!
    STARTED+=("$INNER_PID")
    wait_for "the program on its private file system" 20 test -s "$WORK/app.pid"
    APP_PID=$(cat "$WORK/app.pid")
}

case $CASE in
no-sound)
    export PULSE_SERVER=unix:/nonexistent
    start=$SECONDS
    launch
    to_table
    note "up in $((SECONDS - start))s without a sound server"
    bet_from_pile 0 13 56 206 0
    click_table 45 80
    wait_for "the roll to begin" 10 hint_hidden
    wait_for "the next round without sound" 90 hint_shown
    x wmctrl -i -c "$WIN"
    wait_exit "$APP_PID" $PROMPT
    [[ -f $CONF ]] || fail "no store written"
    ;;

hung-sound)
    # Listens and never accepts: connections complete, requests go unanswered.
    sock="$WORK/hung.sock"
    perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 5)
        or die "listen: $!"; sleep 300' "$sock" &
    STARTED+=($!)
    wait_for "the hung server's socket" 10 test -S "$sock"
    export PULSE_SERVER="unix:$sock"
    start=$SECONDS
    launch
    to_table
    note "up in $((SECONDS - start))s with a hung sound server"
    bet_from_pile 2 10 576 206 5
    click_table 45 80
    wait_for "the roll to begin" 10 hint_hidden
    wait_for "the next round" 90 hint_shown
    x wmctrl -i -c "$WIN"
    wait_exit "$APP_PID" $PROMPT "the program to end with a hung sound server"
    [[ $(conf_value Stash1 "$CONF") == 12 ]] || fail "no whole store written"
    ;;

no-url-handler)
    for handler in none hangs; do
        mkdir -p "$WORK/bin-$handler"
        if [[ $handler == hangs ]]; then
            # Records what it was given and its own id, then never returns.
            printf '#!/bin/sh\necho $$ >>"%s/handler.pids"\necho "$@" >>"%s/opened"\nexec sleep 60\n' \
                "$WORK" "$WORK" >"$WORK/bin-$handler/xdg-open"
            chmod +x "$WORK/bin-$handler/xdg-open"
        fi
        rm -f "$CONF"
        launch env PATH="$WORK/bin-$handler"
        to_table
        note "support links with handler: $handler"
        click_menu 3
        wait_for "the Help menu" 10 eval 'shot && [[ $(table_hex 150 6) != "$TABLE_YELLOW" ]]'
        x xdotool key Down Down Return
        support_shown() { shot && (($(count_colour 91 8 450 49 "$TITLE_ORANGE") > 100)); }
        wait_for "the support screen" 20 support_shown
        click_table 316 176   # the e-mail address
        click_table 316 264   # the web address
        sleep 1
        support_shown || fail "the support screen went away after the links ($handler)"
        if [[ $handler == hangs ]]; then
            wait_for "the links handed over" 10 test -s "$WORK/opened"
        fi
        click_table 316 325   # Return
        wait_for "the table after Return ($handler)" 20 table_shown
        x wmctrl -i -c "$WIN"
        wait_exit "$APP_PID" $PROMPT
        [[ -f $CONF ]] || fail "no store written ($handler)"
        if [[ -f $WORK/handler.pids ]]; then
            while read -r p; do STARTED+=("$p"); kill "$p" 2>/dev/null; done <"$WORK/handler.pids"
        fi
    done
    ;;

read-only | full)
    launch_on_small_fs "$CASE"
    to_table yes
    [[ $PILE == "1 2 3" ]] || fail "the remembered wallet was not taken: $PILE"
    bet_from_pile 2 3 576 206 5
    x wmctrl -i -c "$WIN"
    wait_exit "$APP_PID" $PROMPT "the program to end with a $CASE store"
    wait_exit "$INNER_PID" $PROMPT
    cmp "$BEFORE" "$AFTER" || fail "the old store was not left intact"
    ;;

garbage)
    mkdir -p "$(dirname "$CONF")"
    # Fixed garbage (every byte value) and random garbage.
    { for i in $(seq 0 255); do printf "\\$(printf %03o "$i")"; done; head -c 8192 /dev/urandom; } >"$CONF"
    launch
    to_table
    [[ $FX -eq $(((1280 * 15 - 9600) / 2 / 15)) ]] || fail "frame not centred over a garbage store: $FX"
    [[ $PILE == "13 12 10" ]] || fail "garbage gave a wallet: $PILE"
    no_question "$APP_PID" || fail "garbage asked a question"
    x wmctrl -i -c "$WIN"
    wait_exit "$APP_PID" $PROMPT
    cat "$CONF"
    [[ $(conf_value Stash0 "$CONF") == 13 && $(conf_value Stash1 "$CONF") == 12 \
        && $(conf_value Stash2 "$CONF") == 10 && $(conf_value SoundOn "$CONF") == True ]] \
        || fail "the store was not written whole over the garbage"
    ;;

deleted)
    write_store 2 0 0
    launch
    to_table yes
    [[ $PILE == "2 0 0" ]] || fail "the remembered wallet was not taken: $PILE"
    rm -rf "$XDG_CONFIG_HOME/Tavelin"
    bet_from_pile 0 2 56 206 0
    x wmctrl -i -c "$WIN"
    wait_exit "$APP_PID" $PROMPT
    [[ -f $CONF ]] || fail "the store was not written again"
    [[ $(conf_value Stash0 "$CONF") == 1 && $(conf_value Stash1 "$CONF") == 0 ]] \
        || fail "the wallet of the moment was not stored: $(cat "$CONF")"
    ;;

exit-in-roll)
    launch
    to_table
    bet_from_pile 0 13 56 206 0
    bet_from_pile 2 10 576 206 5
    click_table 45 80
    wait_for "the roll to begin" 10 hint_hidden
    x wmctrl -i -c "$WIN"
    wait_exit "$APP_PID" $PROMPT "the program to end in the middle of a roll"
    # The bets on the mat are not part of the wallet.
    [[ $(conf_value Stash0 "$CONF") == 12 && $(conf_value Stash1 "$CONF") == 12 \
        && $(conf_value Stash2 "$CONF") == 9 ]] || fail "stored: $(cat "$CONF")"
    ;;

two-copies)
    launch
    A=$APP_PID
    launch
    B=$APP_PID
    wait_for "both main windows" 30 eval 'WA=$(main_window_of $A) && WB=$(main_window_of $B)'
    # B stands apart, clear of A's table, so each frame has its own place
    # to store and each takes its own clicks.
    x xdotool windowmove "$WB" 0 0
    for who in A B; do
        pid=${!who} WIN=$([[ $who == A ]] && echo "$WA" || echo "$WB")
        x xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
        x xdotool windowraise "$WIN"
        APP_PID=$pid
        note "copy $who: window $WIN"
        to_table
        if [[ $who == A ]]; then
            bet_from_pile 0 13 56 206 0
        else
            bet_from_pile 2 10 576 206 5
        fi
        read_normal_geometry
        eval "POS_$who=\"$((FX * 15)) $((FY * 15))\""
    done
    note "A at $POS_A, B at $POS_B"
    [[ $POS_A != "$POS_B" ]] || fail "the two frames stand at the same place"
    x wmctrl -i -c "$WA" &
    closer=$!
    x wmctrl -i -c "$WB"
    wait "$closer"
    wait_exit "$A" $PROMPT "copy A to end"
    wait_exit "$B" $PROMPT "copy B to end"
    cat "$CONF"
    got="$(conf_value Stash0 "$CONF") $(conf_value Stash1 "$CONF") $(conf_value Stash2 "$CONF") $(conf_value MainLeft "$CONF") $(conf_value MainTop "$CONF")"
    [[ $got == "12 12 10 $POS_A" || $got == "13 12 9 $POS_B" ]] || fail "a mix of both copies: $got"
    [[ $(grep -c '^Stash0=' "$CONF") -eq 1 && $(grep -c '^\[Settings\]' "$CONF") -eq 1 ]] \
        || fail "the store holds more than one copy's entries"
    ls "$(dirname "$CONF")"
    ;;

close-in-question)
    launch
    to_table
    bet_from_pile 0 13 56 206 0
    click_menu 1
    wait_for "the Game menu" 10 popup_open
    x xdotool key Down Return
    wait_for "the New Game question" 20 has_question "$APP_PID"
    x wmctrl -i -c "$WIN"
    # Either the close ends the program at once, or it waits for the
    # question; the program must not be wedged either way.
    deadline=$((SECONDS + 5))
    while kill -0 "$APP_PID" 2>/dev/null && [[ $(proc_state "$APP_PID") != Z ]] && ((SECONDS < deadline)); do
        sleep 0.2
    done
    if kill -0 "$APP_PID" 2>/dev/null && [[ $(proc_state "$APP_PID") != Z ]]; then
        note "the close waited for the question"
        has_question "$APP_PID" || fail "neither ended nor still asking"
        answer_yes "$APP_PID"
        wait_for "the new game's pile" 20 pile_is "13 12 10"
        x wmctrl -i -c "$WIN"
        wait_exit "$APP_PID" $PROMPT
        want="13 12 10"
    else
        note "the close ended the program during the question"
        wait_exit "$APP_PID" $PROMPT
        want="12 12 10"
    fi
    got="$(conf_value Stash0 "$CONF") $(conf_value Stash1 "$CONF") $(conf_value Stash2 "$CONF")"
    [[ $got == "$want" ]] || fail "stored $got, wallet was $want"
    ;;

hung-bus)
    # It accepts every connection and then says nothing.
    sock="$WORK/hung-bus.sock"
    perl -MIO::Socket::UNIX -e 'my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 5)
        or die "listen: $!"; my @held; while (my $c = $s->accept) { push @held, $c }' "$sock" &
    STARTED+=($!)
    wait_for "the hung bus's socket" 10 test -S "$sock"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$sock"
    start=$SECONDS
    launch
    # Nothing the program shows needs the session bus, so the window is due
    # promptly: the program finds the bus silent and runs without it, where
    # the toolkit's own probes (menu bar, accessibility) would wait for good.
    deadline=$((SECONDS + 15))
    until has_main_window "$APP_PID"; do
        if ((SECONDS >= deadline)); then
            echo "FAIL: no window after 15 s; the start-up waits on a session bus that never answers"
            timeout 20 gdb -p "$APP_PID" -batch -ex 'bt 12' 2>/dev/null | grep -E '^#' | head -12
            kill -KILL "$APP_PID"
            exit 1
        fi
        sleep 0.2
    done
    note "up in $((SECONDS - start))s with a hung session bus"
    to_table
    x wmctrl -i -c "$WIN"
    wait_exit "$APP_PID" $PROMPT "the program to end with a hung session bus"
    ;;

killed)
    # Nothing can run on SIGKILL. (SIGTERM closes the program: signal-term.)
    write_store 2 1 0
    cp "$CONF" "$WORK/before.conf"
    launch
    to_table yes
    bet_from_pile 0 2 56 206 0
    kill -KILL "$APP_PID"
    wait_exit "$APP_PID" $PROMPT "the program to end on SIGKILL"
    cmp "$CONF" "$WORK/before.conf" || fail "SIGKILL changed the store"
    ;;

signal-term | signal-hup | signal-int)
    SIG=${CASE#signal-} SIG=${SIG^^}
    WANT_STATUS=$((128 + $(kill -l "$SIG")))
    start_pulse   # the door sound plays, and is not waited for
    # A shell without job control starts background programs with SIGINT
    # ignored; a terminal's or a desktop's program has the default.
    signalled_launch() { launch env --default-signal=INT,HUP,TERM; }
    # Sends the signal (twice when $1 is "twice") and checks the end: prompt,
    # by that signal.
    close_by_signal() {
        local t0 t1
        t0=$(date +%s%N)
        kill -"$SIG" "$APP_PID"
        [[ ${1:-} == twice ]] && kill -"$SIG" "$APP_PID" 2>/dev/null
        wait_exit "$APP_PID" $PROMPT "the program to end on SIG$SIG"
        t1=$(date +%s%N)
        note "SIG$SIG: status $EXIT_STATUS after $(((t1 - t0) / 1000000)) ms"
        [[ $EXIT_STATUS -eq $WANT_STATUS ]] || fail "SIG$SIG ended it with status $EXIT_STATUS"
        (((t1 - t0) / 1000000 < 3000)) || fail "SIG$SIG took $(((t1 - t0) / 1000000)) ms to end it"
    }
    stored_wallet() { echo "$(conf_value Stash0 "$CONF") $(conf_value Stash1 "$CONF") $(conf_value Stash2 "$CONF")"; }
    whole_store() {
        local key
        for key in SoundOn Stash0 Stash1 Stash2 MainLeft MainTop; do
            [[ $(grep -c "^$key=" "$CONF") -eq 1 ]] || return 1
        done
    }

    note "at the title: the table was never opened, so the money found at start-up is kept"
    write_store 2 1 0
    signalled_launch
    wait_for "the main window" 30 has_main_window "$APP_PID"
    wait_for "the frame at its fixed size" 20 read_normal_geometry
    wait_for "the title screen" 20 title_shown
    close_by_signal
    whole_store || fail "store not written whole: $(cat "$CONF")"
    [[ $(stored_wallet) == "2 1 0" ]] || fail "at the title stored $(stored_wallet)"

    note "on the table, after a round"
    rm -f "$CONF"
    signalled_launch
    to_table
    bet_from_pile 2 10 576 206 5
    click_table 45 80
    wait_for "the roll to begin" 10 hint_hidden
    wait_for "the next round" 90 hint_shown
    wait_for "a readable pile" 10 eval 'shot && read_pile'
    [[ $PILE != "13 12 10" ]] || fail "the round left the starting wallet"
    close_by_signal
    whole_store || fail "store not written whole: $(cat "$CONF")"
    [[ $(stored_wallet) == "$PILE" ]] || fail "the pile showed $PILE, stored $(stored_wallet)"

    note "in the middle of a roll"
    rm -f "$CONF"
    signalled_launch
    to_table
    bet_from_pile 0 13 56 206 0
    click_table 45 80
    wait_for "the roll to begin" 10 hint_hidden
    close_by_signal
    whole_store || fail "store not written whole: $(cat "$CONF")"
    # The bet on the mat is not part of the wallet.
    [[ $(stored_wallet) == "12 12 10" ]] || fail "in a roll stored $(stored_wallet)"

    note "two signals at once, in the middle of a roll"
    write_store 2 1 0
    cp "$CONF" "$WORK/before.conf"
    signalled_launch
    to_table yes
    bet_from_pile 1 1 56 206 0
    click_table 45 80
    wait_for "the roll to begin" 10 hint_hidden
    close_by_signal twice
    # Ended by the first (the store written) or cut short by the second
    # (the store as it was): never anything in between.
    if cmp -s "$CONF" "$WORK/before.conf"; then
        note "the second signal ended it before the store was written"
    else
        whole_store || fail "a half-written store: $(cat "$CONF")"
        note "the store was written before the second signal ended it"
        [[ $(stored_wallet) == "2 0 0" ]] || fail "stored $(stored_wallet)"
    fi
    [[ $(ls -A "$(dirname "$CONF")") == Tavelin.conf ]] || fail "left beside the store: $(ls -A "$(dirname "$CONF")")"
    ;;

session-end)
    for tool in xsm iceauth; do command -v $tool >/dev/null || fail "missing tool: $tool"; done
    # The session manager starts the program itself, as a session does; a
    # small starter tells its id and, at the end, its status.
    printf '#!/bin/sh\n"%s" >"%s" 2>&1 &\necho $! >"%s"\nwait $!\necho $? >"%s"\n' \
        "$APP" "$WORK/app1.log" "$WORK/app.pid" "$WORK/app.status" >"$WORK/starter.sh"
    chmod +x "$WORK/starter.sh"
    echo "$WORK/starter.sh" >"$HOME/.xsmstartup"
    export SM_SAVE_DIR="$WORK/sessions"
    mkdir -p "$SM_SAVE_DIR"
    xsm >"$WORK/xsm.log" 2>&1 &
    XSM=$!
    STARTED+=("$XSM")
    wait_for "the program started by the session" 30 test -s "$WORK/app.pid"
    APP_PID=$(cat "$WORK/app.pid")
    STARTED+=("$APP_PID")
    to_table
    bet_from_pile 0 13 56 206 0
    click_table 45 80
    wait_for "the roll to begin" 10 hint_hidden
    # xsm's answer to SIGTERM: the session shut down, without interaction.
    kill -TERM "$XSM"
    wait_for "the program to end with the session" $PROMPT test -s "$WORK/app.status"
    note "status at the session's end: $(cat "$WORK/app.status")"
    [[ $(cat "$WORK/app.status") -eq 0 ]] || fail "status $(cat "$WORK/app.status")"
    [[ -f $CONF ]] || fail "no store written at the session's end"
    got="$(conf_value Stash0 "$CONF") $(conf_value Stash1 "$CONF") $(conf_value Stash2 "$CONF")"
    [[ $got == "12 12 10" ]] || fail "stored $got, the wallet was 12 12 10"
    ;;

display-gone)
    launch
    to_table
    bet_from_pile 2 10 576 206 5
    # The server and its window manager go; everything else stays.
    kill "${STARTED[0]}" "${STARTED[1]}"
    wait_exit "$APP_PID" $PROMPT "the program to end without its display"
    note "exit status without a display: $EXIT_STATUS"
    ;;

*)
    fail "unknown case $CASE"
    ;;
esac
note "passed: $CASE"
