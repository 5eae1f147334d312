#!/usr/bin/env bash
# The real program started for a German-speaking player (LANGUAGE=de under
# the C locale): the title screen, a caption on the table, a square's name
# for readers and a question, read from outside over the AT-SPI bus of a
# private session bus, are in German, and the question's buttons in Qt's
# own German words.
source "$(dirname "$0")/lib.sh"
TEXTS="$(dirname "$0")/atspi_texts.py"
PY=/usr/bin/python3
need_accessibility_tools

start_display
fresh_home
start_accessibility_bus

SEEN="$WORK/texts.txt"
texts() { x $PY "$TEXTS" Tavelin >"$SEEN" 2>>"$WORK/texts.err"; }
# Waits until a shown object has exactly this role and name; with the role
# "any", until some shown object's name holds these words.
shows() {
    texts || return 1
    if [[ $1 == any ]]; then grep -qF "$2" "$SEEN"; else grep -qxF "$1"$'\t'"$2" "$SEEN"; fi
}
expect() {
    local what=$1 role=$2 name=$3
    local deadline=$((SECONDS + 20))
    until shows "$role" "$name"; do
        if ((SECONDS >= deadline)); then
            note "shown texts:"
            sed 's/^/#   /' "$SEEN"
            fail "$what: no $role \"$name\""
        fi
        sleep 0.3
    done
    note "$what: $role \"$name\""
}

launch env LANGUAGE=de LC_ALL=C
wait_for "the main window" 30 has_main_window "$APP_PID"
wait_for "the frame at its fixed size" 20 read_normal_geometry
wait_for "the title screen" 20 title_shown
expect "the title screen" label "präsentiert"
expect "the menu bar" "menu item" "Spiel"
expect "the menu bar" "menu item" "Hilfe"
# Nothing of the English title screen is left.
! grep -qxF $'label\tpresents' "$SEEN" || fail "the title screen still says \"presents\""

click_table 393 352
wait_for "the table" 20 table_shown
wait_for "the starting pile" 20 pile_is "13 12 10"
expect "the table" label "Ihr Geld"
expect "the table's hint" label "Zum Setzen Scheine oder Münzen auf die Matte ziehen"
bet_from_pile 0 13 56 206 0
# The caption is read as part of its square.
expect "the heart's caption" any "£10 Einsatz"
# The readers' own words for the square are German too.
expect "the heart square" "push button" "Herz: £10 Einsatz"

# Game -> New Game with money on the table asks first.
click_menu 1
wait_for "the Game menu" 10 popup_open
x xdotool key Down Return
wait_for "a question" 20 has_question "$APP_PID"
expect "the question" label "Wollen Sie wirklich von vorn beginnen?"
expect "the question's buttons" "push button" "Ja"
expect "the question's buttons" "push button" "Nein"
answer_yes "$APP_PID"

menu_exit "$APP_PID" yes
wait_exit "$APP_PID" 20
note "ok"
