#!/usr/bin/env bash
# Every menu command from the keyboard alone, on the real program under a
# real window manager, in one style per run:
#   menus.sh TAVELIN STYLE        (Fusion, Adwaita-Dark)
# F10 opens the bar on "Game"; Right moves to "Options", which shows lit
# before Enter runs it; Right again to "Help"; Down and Enter choose inside
# a drop-down. Escape leaves the bar and the keys act on the screen again.
# F1 opens the instructions, whose document, reached by Tab, shows its
# focus ring. Each command is told by the screen it opens, New Game by its
# question, Exit by the end of the process.
source "$(dirname "$0")/lib.sh"
STYLE=${2:?style}

start_display
fresh_home

launch env QT_STYLE_OVERRIDE="$STYLE"
wait_for "the main window" 30 has_main_window "$APP_PID"
wait_for "the frame at its fixed size" 20 read_normal_geometry
wait_for "the title screen" 20 title_shown
x xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || x xdotool windowfocus "$WIN"

# The style is the one asked for: Adwaita-Dark draws a dark bar.
bar_hex() { hex_at $((CX + 620)) $((CY + MENU / 2)); }
shot
BAR=$(bar_hex)
dark() { (( 16#${1:0:2} + 16#${1:2:2} + 16#${1:4:2} < 3 * 96 )); }
case $STYLE in
Adwaita-Dark) dark "$BAR" || fail "the menu bar is $BAR: not the dark style" ;;
*) dark "$BAR" && fail "the menu bar is $BAR: a dark style" ;;
esac
note "$STYLE: menu bar $BAR"

keys() { x xdotool key --delay 150 "$@"; sleep 0.3; }
# The menu bar as drawn, as a checksum of its pixels.
bar_sum() { shot && x "$CONVERT" "$SHOT" -crop "632x${MENU}+$CX+$CY" +repage rgb:- | md5sum; }
PLAIN_BAR=$(bar_sum)
bar_plain() { [[ $(bar_sum) == "$PLAIN_BAR" ]]; }

help_shown() {
    # The document's pale page where every other screen is yellow.
    shot && [[ $(table_hex 600 240) != "$TABLE_YELLOW" && $(table_hex 600 240) == FFFF* ]] \
        && [[ $(table_hex 107 200) != "$MAT_GREEN" ]]
}
support_shown() { shot && (($(count_colour 91 80 450 33 FF0000) > 100)); }
about_shown() { shot && [[ $(table_hex 251 212) == FFFFC0 ]]; }

# Opens a screen by keys, waits for it, closes it with Enter (its default
# button, or "Return" with the focus) and waits for the title screen.
command_by_keys() {
    local what=$1 seen=$2; shift 2
    note "$what: $*"
    keys "$@"
    wait_for "$what" 10 "$seen"
    keys Return
    wait_for "the title screen again after $what" 10 title_shown
}

note "F10, Right: Options is lit, nothing has run"
keys F10
wait_for "the Game menu" 10 popup_open
keys Right
wait_for "the Game menu to close" 10 eval '! popup_open'
bar_plain && fail "Options is not lit on the bar"
title_shown || fail "the title screen left before Enter"
note "Escape leaves the bar"
keys Escape
wait_for "the bar without a highlight" 10 bar_plain

command_by_keys Options options_shown F10 Right Return
command_by_keys Instructions help_shown F10 Right Right Down Return
command_by_keys Support support_shown F10 Right Right Down Down Return
command_by_keys About about_shown F10 Right Right Down Down Down Return
command_by_keys "F1: the instructions" help_shown F1
command_by_keys "Left round to Help: About" about_shown F10 Left Up Return

note "F1, Tab into the document, Page Down twice: it shows its focus"
keys F1
wait_for "the instructions" 10 help_shown
keys Tab Next Next
RING=0078D7
shot
ring_left=0
for x in 1 2 3 4; do [[ $(table_hex $x 187) == "$RING" ]] && ring_left=1; done
((ring_left)) || fail "no focus ring at the document's left edge"
keys Tab Return
wait_for "the title screen again" 10 title_shown

note "F10, Escape from an open drop-down; Enter presses Play Game again"
keys F10
wait_for "the Game menu" 10 popup_open
keys Escape
wait_for "the Game menu to close" 10 eval '! popup_open'
wait_for "the bar without a highlight" 10 bar_plain
keys Return
wait_for "the table" 20 table_shown

note "New Game: its question, answered Yes"
keys F10 Down Return
wait_for "the New Game question" 10 has_question "$APP_PID"
answer_yes "$APP_PID"
wait_for "the table" 20 table_shown

note "Exit: its question, answered Yes"
x xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
keys F10 Down Down Return
answer_yes "$APP_PID"
wait_exit "$APP_PID" 10 "the program to end after Exit"
[[ $EXIT_STATUS -eq 0 ]] || fail "exit status $EXIT_STATUS"
note "passed"
