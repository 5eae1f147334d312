#!/usr/bin/env bash
# Drags whose release never reaches the piece, on the real program under a
# real window manager, one case per run:
#   grab.sh TAVELIN CASE
# menu       the Game menu opened from the keyboard (Alt, then Down) while
#            the button holds a £5 note over the club
# window     a second window raised over the game while a £10 note is held
#            over the heart
# close-box  the close box while a £5 note is held over the club
# Each drag must end as a drop off the mat: the piece back in the pile, no
# bet written, "Get Change" back, the table taking a bet again at once, and
# the £200 whole in the pile and in the store written at the end.
source "$(dirname "$0")/lib.sh"
CASE=${2:?case}
command -v xlogo >/dev/null || { echo "missing tool: xlogo" >&2; exit 1; }

start_display
fresh_home

open_table

# Points on the table: the top £5 note of twelve, the top £10 note of
# thirteen, the club and heart squares' middles.
FIVE_X=320 FIVE_Y=336 TEN_X=331 TEN_Y=303
CLUB_X=368 CLUB_Y=206 HEART_X=56 HEART_Y=206
CLUB=3 HEART=0

# "Get Change" shows its wood face, not the table's yellow.
change_shown() { shot && [[ $(table_hex 486 380) != "$TABLE_YELLOW" ]]; }
no_label() { shot && ! label_written "$1"; }
# Presses on a piece and carries it over a point, the button left down.
hold_over() {
    x xdotool mousemove "$(tx "$1")" "$(ty "$2")" mousedown 1 \
        mousemove "$(tx $((($1 + $3) / 2)))" "$(ty $((($2 + $4) / 2)))" \
        mousemove "$(tx "$3")" "$(ty "$4")"
    sleep 0.3
}
# The table still takes a bet by drag on square s and gives it back.
takes_a_bet() {
    local s=$1 sx=$2 sy=$3
    bet_from_pile 1 12 "$sx" "$sy" "$s"
    drag_table "$sx" "$sy" 300 392
    wait_for "the note back in the pile" 10 pile_is "13 12 10"
    wait_for "the label cleared" 10 no_label "$s"
}

# Game -> Exit, Yes; the store is checked below.
exit_with_yes() {
    menu_exit "$APP_PID" yes
    wait_exit "$APP_PID" 10 "the program to end after Exit"
}

case $CASE in
menu)
    note "a £5 note over the club; Alt, then Down, with the button held"
    hold_over $FIVE_X $FIVE_Y $CLUB_X $CLUB_Y
    x xdotool key alt
    sleep 0.3
    x xdotool key Down
    wait_for "the Game menu" 10 popup_open
    # The drag ends as the menu takes the pointer, not at the release.
    wait_for "the note back in the pile, the button still held" 10 pile_is "13 12 10"
    x xdotool mouseup 1
    sleep 0.3
    x xdotool key Escape
    sleep 0.3
    x xdotool key Escape
    wait_for "the menu to close" 10 eval '! popup_open'
    pile_is "13 12 10" || fail "the pile shows $PILE after the release"
    label_written $CLUB && fail "a bet is written under the club"
    wait_for "Get Change back" 10 change_shown
    note "the table takes a bet again"
    takes_a_bet $CLUB $CLUB_X $CLUB_Y
    exit_with_yes
    ;;
window)
    note "a £10 note over the heart; a second window raised over the game"
    hold_over $TEN_X $TEN_Y $HEART_X $HEART_Y
    xlogo -geometry "200x150+$(tx 120)+$(ty 60)" >"$WORK/xlogo.log" 2>&1 &
    LOGO=$!
    STARTED+=("$LOGO")
    logo_up() { [[ -n $(x xdotool search --onlyvisible --class '^XLogo$' 2>/dev/null) ]]; }
    wait_for "the second window" 10 logo_up
    # The window manager gives the new window the focus; the drag ends as
    # the game hears of it, before the release.
    wait_for "the note back in the pile, the button still held" 10 pile_is "13 12 10"
    x xdotool mouseup 1
    kill "$LOGO" 2>/dev/null
    wait "$LOGO" 2>/dev/null
    wait_for "the second window to go" 10 eval '! logo_up'
    pile_is "13 12 10" || fail "the pile shows $PILE after the release"
    label_written $HEART && fail "a bet is written under the heart"
    wait_for "Get Change back" 10 change_shown
    note "the table takes a bet again"
    takes_a_bet $HEART $HEART_X $HEART_Y
    exit_with_yes
    ;;
close-box)
    note "the close box with a £5 note in the hand over the club"
    hold_over $FIVE_X $FIVE_Y $CLUB_X $CLUB_Y
    x wmctrl -i -c "$WIN"
    wait_exit "$APP_PID" 10 "the program to end after its close box"
    x xdotool mouseup 1
    ;;
*) fail "unknown case $CASE" ;;
esac

[[ -f "$CONF" ]] || fail "no store written at $CONF"
cat "$CONF"
STORED="$(conf_value Stash0 "$CONF") $(conf_value Stash1 "$CONF") $(conf_value Stash2 "$CONF")"
[[ $STORED == "13 12 10" ]] || fail "the store holds $STORED, not the £200 of 13 12 10"
note "passed"
