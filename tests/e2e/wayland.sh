#!/usr/bin/env bash
# The game in a Wayland session, with and without Xwayland.
#   wayland.sh PROGRAM xwayland|native
# xwayland  a headless compositor with Xwayland (DISPLAY and WAYLAND_DISPLAY
#           both set): the game speaks X11, so its frame's place is its own
#           and is stored at the end
# native    a compositor without Xwayland (no DISPLAY): the game speaks
#           Wayland, a round is played from the keyboard, SIGTERM (the
#           session's end) stores the wallet, and no place is stored, as
#           the compositor chose it
source "$(dirname "$0")/lib.sh"
CASE=${2:?case}

fresh_home
case $CASE in
xwayland)
    command -v Xwayland >/dev/null || { echo "SKIPPED: Xwayland is not installed"; exit 77; }
    command -v weston >/dev/null || { echo "SKIPPED: weston is not installed"; exit 77; }
    WAYLAND_NAME=wayland-tavelin-$$
    weston --backend=headless-backend.so --socket="$WAYLAND_NAME" --width=1024 --height=768 \
        --idle-time=0 --no-config --xwayland >"$WORK/weston.log" 2>&1 &
    WESTON_PID=$!
    STARTED+=("$WESTON_PID")
    xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log"; }
    wait_for "Xwayland's display" 20 eval '[[ -n $(xwayland_display) ]]'
    export DISPLAY=$(xwayland_display)
    # As a Wayland desktop sets it: Qt then picks its Wayland plugin of itself.
    launch env XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$WAYLAND_NAME"
    wait_for "a platform plugin" 30 eval '[[ $(platform_of "$APP_PID") != none ]]'
    platform=$(platform_of "$APP_PID")
    note "platform with DISPLAY=$DISPLAY and WAYLAND_DISPLAY=$WAYLAND_NAME: $platform"
    [[ $platform == xcb ]] || fail "the game speaks $platform, not X11, where Xwayland is there"
    wait_for "the main window" 30 has_main_window "$APP_PID"
    ;;
native)
    start_display 1280x1024
    start_weston
    launch env -u DISPLAY XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$WAYLAND_NAME"
    wait_for "the title screen" 30 title_on_screen
    platform=$(platform_of "$APP_PID")
    note "platform with WAYLAND_DISPLAY=$WAYLAND_NAME alone: $platform"
    [[ $platform == wayland ]] || fail "the game speaks $platform, not Wayland"
    x xdotool key space   # Play Game has the focus
    wait_for "the table" 20 locate_table
    wait_for "the starting pile" 20 pile_is "13 12 10"
    # A £1 coin on the heart, then the cup.
    x xdotool key 1
    wait_for "the bet" 10 eval 'label_written 0 && pile_is "13 12 9"'
    x xdotool key shift+Tab space
    wait_for "the roll to begin" 10 hint_hidden
    wait_for "the round to end" 20 hint_shown
    pile_settled() { read_pile && local was=$PILE && sleep 0.5 && pile_is "$was"; }
    wait_for "the pile to settle" 10 pile_settled
    WANT=$PILE
    note "after the round: $WANT"
    ;;
*)
    fail "unknown case $CASE"
    ;;
esac

kill -TERM "$APP_PID"
wait_exit "$APP_PID" 10 "the program to end on SIGTERM"
[[ $EXIT_STATUS -eq 143 ]] || fail "SIGTERM ended it with status $EXIT_STATUS"
[[ -f $CONF ]] || fail "nothing stored: $(cat "$WORK/app1.log")"
note "stored: $(tr '\n' ' ' <"$CONF")"
if [[ $CASE == xwayland ]]; then
    [[ $(conf_value MainLeft "$CONF") =~ ^-?[0-9]+$ && $(conf_value MainTop "$CONF") =~ ^-?[0-9]+$ ]] ||
        fail "the frame's place was not stored under X11: $(cat "$CONF")"
else
    got="$(conf_value Stash0 "$CONF") $(conf_value Stash1 "$CONF") $(conf_value Stash2 "$CONF")"
    [[ $got == "$WANT" ]] || fail "stored $got, the wallet was $WANT"
    ! grep -q '^Main' "$CONF" || fail "a place stored under Wayland: $(cat "$CONF")"
fi
note "passed: $CASE"
