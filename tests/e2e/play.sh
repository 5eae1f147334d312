#!/usr/bin/env bash
# A player's session with the real program, driven only from outside with
# X pointer and key events under a real window manager: the title screen,
# Play Game, a £10 note on the heart and a £1 coin on the anchor, a roll
# and its settlement, sounds switched off, maximise and restore, Game ->
# Exit with Yes. Then the store it wrote, and a second run that offers the
# money back and starts with it when the player says Yes.
source "$(dirname "$0")/lib.sh"

start_display
fresh_home
start_pulse

note "first run: the title screen"
launch
wait_for "the main window" 30 has_main_window "$APP_PID"
wait_for "the frame at its fixed size" 20 read_normal_geometry
START_FX=$FX START_FY=$FY
wait_for "the title screen" 20 title_shown
# A first run centres the 9600 x 6775 twips frame in the 1024 x 768 work area.
((FX == (1024 * 15 - 9600) / 2 / 15 && FY == (768 * 15 - 6775) / 2 / 15)) \
    || fail "first run's frame at $FX,$FY, not centred"

note "Play Game"
click_table 393 352
wait_for "the table" 20 table_shown
wait_for "the starting pile" 20 pile_is "13 12 10"
no_question "$APP_PID" || fail "a first run asked a question"
[[ $(table_hex 250 130) == "$TABLE_YELLOW" ]] || fail "table background is not light yellow"
[[ $(table_hex 8 250) == "$SQUARE_GREEN" ]] || fail "heart label is not the label green"
label_written 0 && fail "heart label written before any bet"
hint_shown || fail "betting hint not shown"

note "a £10 note onto the heart, a £1 coin onto the anchor"
bet_from_pile 0 13 56 206 0
wait_for "one note fewer" 10 pile_is "12 12 10"
bet_from_pile 2 10 576 206 5
wait_for "one coin fewer" 10 pile_is "12 12 9"
label_written 1 || label_written 2 || label_written 3 || label_written 4 \
    && fail "a square without a bet has a label"
# The squares' own colour is left around the pieces.
[[ $(table_hex 100 162) == "$SQUARE_GREEN" ]] || fail "heart square lost its colour ($(table_hex 100 162))"

note "the cup: roll and settlement"
[[ -n $PULSE_UP ]] && start_recording roll
click_table 45 80
wait_for "the roll to begin" 10 hint_hidden
wait_for "the next round" 90 hint_shown
if [[ -n $PULSE_UP ]]; then
    stop_recording
    is_heard || fail "the roll was not heard (loudest $(loudest))"
fi
wait_for "a readable pile" 10 eval 'shot && read_pile'
read -r TENS FIVES ONES <<<"$PILE"
note "wallet after the round: $TENS £10, $FIVES £5, $ONES £1"
# The heart pays its stake back and one £10 per matching die, the anchor
# likewise in £1 coins; no £5 can come of either.
[[ $FIVES -eq 12 ]] || fail "the £5 notes changed: $FIVES"
case $TENS in 12 | 14 | 15 | 16) ;; *) fail "impossible £10 count $TENS" ;; esac
case $ONES in 9 | 11 | 12 | 13) ;; *) fail "impossible £1 count $ONES" ;; esac
hearts=$((TENS == 12 ? 0 : TENS - 13)) anchors=$((ONES == 9 ? 0 : ONES - 10))
((hearts + anchors <= 3)) || fail "more than three dice paid: $hearts hearts, $anchors anchors"
label_written 0 && fail "the heart label still written in the new round"

note "Options: sounds off"
click_menu 2
wait_for "the options screen" 20 options_shown
click_table 240 164
sleep 0.3
click_table 316 325
wait_for "the table again" 20 table_shown

note "maximise and restore"
NORMAL_MENU=$MENU
x wmctrl -i -r "$WIN" -b add,maximized_vert,maximized_horz
wait_for "the maximised frame" 20 is_maximised_size
# While maximised the table stands at the frame's start-up corner.
maximised_table_shown() {
    read_geometry && TX=$((CX + START_FX)) TY=$((CY + NORMAL_MENU + START_FY)) && table_shown
}
wait_for "the table at the start-up offset" 20 maximised_table_shown
[[ $(hex_at $((CX + CW - 4)) $((CY + CH - 4))) == "$TABLE_YELLOW" ]] \
    || fail "client area around the table is not light yellow"
x wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
wait_for "the normal frame" 20 is_normal_size
wait_for "the frame's geometry" 10 read_normal_geometry
wait_for "the table at the corner" 20 table_shown
wait_for "the same pile" 10 pile_is "$TENS $FIVES $ONES"
EXIT_FX=$FX EXIT_FY=$FY

note "Game -> Exit, Yes"
menu_exit "$APP_PID" yes
wait_exit "$APP_PID" 10 "the program to end after Exit"
[[ $EXIT_STATUS -eq 0 ]] || fail "exit status $EXIT_STATUS"
[[ -f "$CONF" ]] || fail "no store written at $CONF"
cat "$CONF"
[[ $(conf_value SoundOn "$CONF") == False ]] || fail "SoundOn is not False"
[[ $(conf_value Stash0 "$CONF") == "$TENS" ]] || fail "Stash0 is not $TENS"
[[ $(conf_value Stash1 "$CONF") == "$FIVES" ]] || fail "Stash1 is not $FIVES"
[[ $(conf_value Stash2 "$CONF") == "$ONES" ]] || fail "Stash2 is not $ONES"
[[ $(conf_value MainLeft "$CONF") == $((EXIT_FX * 15)) ]] || fail "MainLeft is not $((EXIT_FX * 15))"
[[ $(conf_value MainTop "$CONF") == $((EXIT_FY * 15)) ]] || fail "MainTop is not $((EXIT_FY * 15))"

note "second run: the money is offered back, in silence"
[[ -n $PULSE_UP ]] && start_recording silent
launch
wait_for "the main window" 30 has_main_window "$APP_PID"
wait_for "the frame at its fixed size" 20 read_normal_geometry
[[ $FX -eq $EXIT_FX && $FY -eq $EXIT_FY ]] || fail "frame opened at $FX,$FY, not at the stored $EXIT_FX,$EXIT_FY"
wait_for "the title screen" 20 title_shown
click_table 393 352
answer_yes "$APP_PID"
wait_for "the table" 20 table_shown
wait_for "the remembered pile" 20 pile_is "$TENS $FIVES $ONES"
if [[ -n $PULSE_UP ]]; then
    # The title music would have begun by now; with sounds off nothing plays.
    stop_recording
    is_silent || fail "sounds switched off, yet something was heard (loudest $(loudest))"
fi

note "the close box ends it without a question"
x wmctrl -i -c "$WIN"
wait_exit "$APP_PID" 10 "the program to end after its close box"
[[ $(conf_value SoundOn "$CONF") == False ]] || fail "SoundOn did not stay False"
[[ $(conf_value Stash0 "$CONF") == "$TENS" && $(conf_value Stash2 "$CONF") == "$ONES" ]] \
    || fail "second run stored another wallet"
note "passed"
