#!/usr/bin/env bash
# The display goes away under the running game: the X server (a crash, the
# end of a session) or, for a copy that speaks Wayland natively, the
# compositor. The program ends at once with a status other than 0, and the
# store holds the wallet of that moment, as a close by a signal leaves it:
# no money comes back and none is lost.
#   display-lost.sh PROGRAM x-table|x-roll|wayland-table|wayland-roll
# *-table  after a round played to its end: the pile as shown is stored
# *-roll   in the middle of a roll: the wallet without the bet on the mat
# The table is played from the keyboard (the focused square takes a £1
# coin, the cup is one stop back), which reaches a Wayland client through
# the compositor as it reaches an X one.
source "$(dirname "$0")/lib.sh"
CASE=${2:?case}
KIND=${CASE%-*} MOMENT=${CASE#*-}

start_display 1280x1024
fresh_home
if [[ $KIND == wayland ]]; then
    start_weston
    # A Wayland session without Xwayland: DISPLAY is the compositor's own.
    launch env -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_NAME"
    wait_for "the title screen" 30 title_on_screen
    wait_for "the program on Wayland" 10 eval '[[ $(platform_of "$APP_PID") == wayland ]]'
    # The title's focus is on Play Game.
    x xdotool key space
    wait_for "the table" 20 locate_table
    wait_for "the starting pile" 20 pile_is "13 12 10"
else
    open_table
fi

# A £1 coin on the focused square (the heart's), then the cup.
x xdotool key 1
wait_for "the bet" 10 eval 'label_written 0 && pile_is "13 12 9"'
x xdotool key shift+Tab space
wait_for "the roll to begin" 10 hint_hidden
if [[ $MOMENT == table ]]; then
    wait_for "the round to end" 20 hint_shown
    # The pile as the player sees it once the winnings are home.
    pile_settled() { read_pile && local was=$PILE && sleep 0.5 && pile_is "$was"; }
    wait_for "the pile to settle" 10 pile_settled
    WANT=$PILE
else
    WANT="13 12 9"
fi
note "the wallet when the display goes: $WANT"

t0=$(date +%s%N)
if [[ $KIND == wayland ]]; then
    kill "$WESTON_PID"
else
    kill "${STARTED[0]}" "${STARTED[1]}"   # the X server and its window manager
fi
wait_exit "$APP_PID" 10 "the program to end without its display"
note "ended with status $EXIT_STATUS after $((($(date +%s%N) - t0) / 1000000)) ms"
((EXIT_STATUS != 0)) || fail "the program ended with status 0 without its display"
((EXIT_STATUS < 128)) || fail "the program was killed (status $EXIT_STATUS)"
[[ -f $CONF ]] || fail "nothing stored: $(cat "$WORK/app1.log")"
got="$(conf_value Stash0 "$CONF") $(conf_value Stash1 "$CONF") $(conf_value Stash2 "$CONF")"
[[ $got == "$WANT" ]] || fail "stored $got, the wallet was $WANT: $(cat "$CONF")"
[[ $(conf_value SoundOn "$CONF") == True ]] || fail "SoundOn not stored: $(cat "$CONF")"
# Atomically: nothing beside the store.
leftover=$(find "$XDG_CONFIG_HOME/Tavelin" -type f ! -name Tavelin.conf)
[[ -z $leftover ]] || fail "left beside the store: $leftover"
# Wayland tells no program where its window is: no place is stored.
if [[ $KIND == wayland ]]; then
    ! grep -q '^Main' "$CONF" || fail "a place stored under Wayland: $(cat "$CONF")"
else
    grep -q '^MainLeft=' "$CONF" || fail "no place stored: $(cat "$CONF")"
fi
note "passed: $CASE"
