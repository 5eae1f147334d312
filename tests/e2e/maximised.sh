#!/usr/bin/env bash
# The real program maximised under a real window manager, after a start far
# from the desktop's corner: the title screen stays wholly in the client
# area (which has no scroll bars), so its Exit button can be clicked. That
# run never opens the table, so the money of an earlier game stays stored.
source "$(dirname "$0")/lib.sh"

start_display 1024x768
fresh_home

# 600, 300 pixels: a screen at that offset would overflow to the right.
mkdir -p "$(dirname "$CONF")"
printf '[Settings]\nMainLeft=9000\nMainTop=4500\nSoundOn=True\nStash0=48\n' >"$CONF"

launch
wait_for "the main window" 30 has_main_window "$APP_PID"
wait_for "the frame at its fixed size" 20 read_normal_geometry
wait_for "the title screen" 20 title_shown
NORMAL_MENU=$MENU

note "maximise"
x wmctrl -i -r "$WIN" -b add,maximized_vert,maximized_horz
wait_for "the maximised frame" 20 is_maximised_size
# At the start-up offset where that fits, else as far as the client area allows.
AREA_H=$((CH - NORMAL_MENU))
LEFT=$((600 + 632 <= CW ? 600 : CW - 632))
TOP=$((300 + 406 <= AREA_H ? 300 : AREA_H - 406))
((LEFT < 600)) || fail "a ${CW}-pixel client area holds the screen at 600: nothing to show"
TX=$((CX + LEFT)) TY=$((CY + NORMAL_MENU + TOP))
note "client area ${CW}x${AREA_H}, the title screen expected at $LEFT,$TOP"
# The row of four wood buttons, with the screen's yellow between them, at
# exactly that place: Exit, the last, ends 9 pixels from the screen's edge.
buttons_in_place() {
    local gap button
    for gap in 4 160 315 470 627; do
        [[ $(table_hex "$gap" 352) == "$TABLE_YELLOW" ]] || return 1
    done
    for button in 83 238 393 548 619; do
        [[ $(table_hex "$button" 352) != "$TABLE_YELLOW" ]] || return 1
    done
}
wait_for "the whole title screen in view" 20 eval 'title_shown && buttons_in_place'

note "the title screen's Exit"
click_table 548 352
wait_exit "$APP_PID" 10 "the program to end after the title screen's Exit"
[[ $EXIT_STATUS -eq 0 ]] || fail "exit status $EXIT_STATUS"
cat "$CONF"
[[ $(conf_value Stash0 "$CONF") == 48 ]] || fail "the earlier money was not kept"
grep -q '^Stash1=' "$CONF" && fail "Stash1 written though it was missing"
# Left while maximised: the start-up position stays stored.
[[ $(conf_value MainLeft "$CONF") == 9000 && $(conf_value MainTop "$CONF") == 4500 ]] \
    || fail "the position changed"
note "passed"
