#!/usr/bin/env bash
# The program as a screen-reader user meets it, on the real accessibility
# stack: a private session bus with the AT-SPI bus and registry from
# at-spi2-core, the real program under Xvfb, and a pyatspi listener that
# records what the program tells.
#
# The screens first, from the keyboard: Tab on each screen must leave the
# focus told as the control, not the screen's window; the instructions are
# a text whose caret the arrows move; Options tells its choice, the about
# box its version and maker; closing it or the support screen by its
# button tells the title screen's control, in no window but the program's;
# Ctrl+Q ends the program. Then the table: after
# mouse play alone no ring and no tool tip, after one key the ring. A £10
# bet on the heart from the keyboard and a roll of the cup: the bet, the
# three dice in order, the heart's result and the new total must be told as
# they happen (the table's notification shown with each), and the tumbling
# dice must not flood the reader; a refused key says why, Get Change what it
# changed. Then F1: behind the instructions the table must not read as
# showing. With "orca" Orca runs too, with its speech logged, and must have
# spoken each of them, the instructions read by Say All included; without
# Orca on the machine that case is skipped.
source "$(dirname "$0")/lib.sh"
MODE=${2:-listener}
if [[ $MODE == orca ]] && ! command -v orca >/dev/null; then
    echo "orca is not installed: skipped"
    exit 77
fi
LISTEN="$(dirname "$0")/atspi_listen.py"
PY=/usr/bin/python3
need_accessibility_tools

start_display
fresh_home
start_accessibility_bus
ORCA_LOG="$WORK/orca.log"
# Orca runs once per user on the whole machine, not per session: with
# another of the user's Orcas about (a second test run, or the developer's
# own reader), this one would end at once and nothing could be heard.
orca_elsewhere() {
    echo "another Orca of this user runs on this machine ($1), and Orca starts only once per user: skipped"
    exit 77
}
if [[ $MODE == orca ]]; then
    others=$(pgrep -u "$(id -u)" -x orca | tr '\n' ' ')
    [[ -z $others ]] || orca_elsewhere "pid $others"
    # No speech server, and none spawned: Orca logs what it would say.
    SPEECHD_CMD=/bin/false orca --debug-file="$ORCA_LOG" >"$WORK/orca.out" 2>&1 &
    ORCA=$!
    STARTED+=("$ORCA")
    # Its log is written in blocks, so it cannot tell when Orca is up; Orca
    # took about a second here.
    sleep 5
    if grep -q 'already running' "$WORK/orca.out"; then
        orca_elsewhere "it said: $(grep -m1 'already running' "$WORK/orca.out")"
    fi
    [[ -n $(proc_state "$ORCA") && $(proc_state "$ORCA") != Z ]] ||
        fail "Orca ended at its start: $(head -c 300 "$WORK/orca.out")"
fi

# ------------------------------------------------------------ the screens
EVENTS="$WORK/screens.log"
launch
wait_for "the main window" 30 has_main_window "$APP_PID"
wait_for "the frame at its fixed size" 20 read_normal_geometry
wait_for "the title screen" 20 title_shown
$PY "$LISTEN" events "$EVENTS" 90 &
LISTENER=$!
STARTED+=("$LISTENER")
wait_for "the listener" 20 eval 'grep -qx ready "$EVENTS" 2>/dev/null'

# The role, name and description of the last object told as focused.
last_focus() { awk -F'\t' '$2 == "focus:" { f = $4 "\t" $5 "\t" $6 } END { print f }' "$EVENTS"; }
focus_is() { [[ $(last_focus) == "$1"* ]]; }
# A key, then the focus told as `told` (role, tab, name...), and still so a
# moment later: no window told after the control.
key_focus() {
    local keys=$1 told=$2
    x xdotool key $keys
    wait_for "the focus told as '$told' after $keys" 10 focus_is "$told"
    sleep 0.4
    focus_is "$told" || fail "after $keys the focus was told as '$(last_focus)', not '$told'"
    note "$keys: $(last_focus | tr '\t' ' ')"
}
key_focus Tab $'push button\tInstructions\t'
key_focus Return $'push button\tReturn\t'
key_focus Tab $'text\tInstructions\tThe rules of the game and how to play it. On every screen, F1'
caret_moved() { grep -qP "\tobject:text-caret-moved\t[1-9]\d*\ttext\tInstructions\t" "$EVENTS"; }
x xdotool key Down
wait_for "the caret moved in the instructions" 10 caret_moved
if [[ $MODE == orca ]]; then
    x xdotool key Up
    sleep 0.5
    x xdotool key KP_Add # Say All, from the caret
    sleep 4
fi
key_focus Tab $'push button\tReturn\t'
key_focus Return $'push button\tInstructions\t'
key_focus "Tab Tab" $'push button\tOptions\t'
key_focus Return $'push button\tOK\tSounds On is selected.'
key_focus Tab $'radio button\tSounds Off\t'
key_focus Escape $'push button\tOptions\t'
# A screen is no window of its own to a reader: the focused control lies in
# the program's window alone. A screen told as a window made the program's
# window, activated again as the menu closed, be named over the control.
only_main_window() {
    x $PY "$LISTEN" windows >"$WORK/windows.txt" 2>/dev/null || return 1
    [[ $(grep -cv '^focused' "$WORK/windows.txt") == 1 ]] && grep -qP '^frame\tTavelin$' "$WORK/windows.txt"
}
in_main_window() {
    only_main_window || fail "the focus lies in more than the program's window: $(tr '\n\t' '; ' <"$WORK/windows.txt")"
}
# The about box and the support screen from the menu, each closed by its
# button's key: the focus told as the title screen's control beneath.
key_focus "F10 Left Up Return" $'push button\tOK\tVersion 1.0.0, from Velmora Software.'
in_main_window
key_focus Return $'push button\tOptions\t'
key_focus "F10 Left Up Up Return" $'push button\tReturn\tCloses the support screen'
in_main_window
key_focus Return $'push button\tOptions\t'
in_main_window
key_focus "F10 Left Up Return" $'push button\tOK\tVersion 1.0.0, from Velmora Software.'
key_focus Escape $'push button\tOptions\t'
# No money held: Ctrl+Q ends the program without a question.
x xdotool key ctrl+q
wait_exit "$APP_PID" 20 "Ctrl+Q to end the program"
kill -TERM "$LISTENER"
wait "$LISTENER" 2>/dev/null

# ------------------------------------------------------------ the table
open_table
# Played by the mouse alone: no ring round the focused heart square (the
# mat between it and the spade is green) and no tool tip on a square the
# pointer rests on.
[[ $(table_hex 107 200) == "$MAT_GREEN" ]] || fail "a focus ring after mouse play ($(table_hex 107 200))"
# What lies below and right of the pointer over the club square, where a
# tool tip opens.
under_pointer() { shot && x "$CONVERT" "$SHOT" -crop "220x40+$(tx 330)+$(ty 205)" +repage rgb:- | md5sum; }
x xdotool mousemove "$(tx 500)" "$(ty 120)"
sleep 0.3
PLAIN=$(under_pointer)
x xdotool mousemove "$(tx 330)" "$(ty 190)"
sleep 1.8
[[ $(under_pointer) == "$PLAIN" ]] || fail "a tool tip after mouse play"
x xdotool mousemove "$(tx 500)" "$(ty 120)"
# One Tab: the ring round the spade square, on the mat between it and the
# diamond; Shift+Tab takes it back to the heart.
x xdotool key Tab
ring_at() { shot && [[ $(table_hex "$1" 200) == 101010 ]]; }
wait_for "the focus ring round the spade square after Tab" 5 ring_at 211
x xdotool key shift+Tab
wait_for "the focus ring round the heart square" 5 ring_at 107
# Now the square's tool tip, which names its keys, opens where it did not.
x xdotool mousemove "$(tx 330)" "$(ty 190)"
sleep 1.8
[[ $(under_pointer) != "$PLAIN" ]] || fail "no tool tip on the square once the keyboard is in use"
x xdotool mousemove "$(tx 500)" "$(ty 120)"
sleep 0.3

TREE="$WORK/tree.txt"
table_tree() { x $PY "$LISTEN" tree "Game table" >"$TREE" 2>"$WORK/tree.err" && [[ -s $TREE ]]; }
wait_for "the table in the accessible tree" 20 table_tree
note "the table's children:"
sed 's/^/#   /' "$TREE"
# Cup, dice in order and enabled, six squares as buttons with a press.
mapfile -t ROWS <"$TREE"
[[ ${ROWS[0]} == $'push button\tDice cup, click to roll'* ]] || fail "first child is not the cup: ${ROWS[0]}"
for die in 1 2 3; do
    row=${ROWS[$die]}
    [[ $row == $'image\tDie '"$die: "* ]] || fail "child $die is not die $die: $row"
    [[ $(cut -f3 <<<"$row") == *enabled* ]] || fail "die $die is not enabled: $row"
done
squares=(Heart Spade Diamond Club Crown Anchor)
for s in 0 1 2 3 4 5; do
    row=${ROWS[$((4 + s))]}
    [[ $row == $'push button\t'"${squares[s]}"$'\t'* ]] || fail "child $((4 + s)) is not the ${squares[s]} square: $row"
    [[ $(cut -f4 <<<"$row" | tr "[:upper:]" "[:lower:]") == press* ]] || fail "the ${squares[s]} square has no press action: $row"
done
# Last the notification the news is told with, nameless until there is news;
# nothing else unnamed, nothing of the sixty pieces.
[[ ${ROWS[-1]} == $'notification\t\t'* ]] || fail "the last child is not the news: ${ROWS[-1]}"
unnamed=$(awk -F'\t' '$2 == "" && $1 != "notification"' "$TREE")
[[ -z $unnamed ]] || fail "unnamed children: $unnamed"
((${#ROWS[@]} < 30)) || fail "${#ROWS[@]} children: the pieces are in the tree"

EVENTS="$WORK/events.log"
$PY "$LISTEN" events "$EVENTS" 90 &
LISTENER=$!
STARTED+=("$LISTENER")
wait_for "the listener" 20 eval 'grep -qx ready "$EVENTS" 2>/dev/null'

# The news: the notification coming into view, with the text it holds then.
told() { awk -F'\t' '$2 == "object:state-changed:showing" && $3 == "1" && $4 == "notification" { print $5 }' "$EVENTS"; }

note "0 on the heart square, which has the focus from the start"
x xdotool key 0
wait_for "the bet told" 10 eval 'told | grep -qF "Total: £190"'
told | grep -qxF 'Heart: £10 Bet. Total: £190' || fail "the bet was not told: $(told)"

note "Shift+Tab to the cup, Space rolls"
x xdotool key shift+Tab
wait_for "the cup focused" 10 eval 'grep -qP "^[^\t]*\tfocus:\t.*Dice cup" "$EVENTS"'
ROLL_START=$(wc -l <"$EVENTS")
x xdotool key space
settled() { told | grep -qP '^Total: £[0-9]+$'; }
wait_for "the round settled" 30 settled
sleep 0.5

# Backspace on the bare heart says why nothing happens; Get Change (six
# stops on from the heart) says what it changed and the pile after.
x xdotool key Tab BackSpace
REFUSAL="No bet on Heart to take back"
wait_for "the refusal told" 10 eval 'told | grep -qxF "$REFUSAL"'
x xdotool key Tab Tab Tab Tab Tab Tab space
CHANGED="Changed a £10 note into two £5 notes and a £5 note into five £1 coins."
wait_for "the change told" 15 eval 'told | grep -qF "$CHANGED"'
CHANGE_TOLD=$(told | grep -F "$CHANGED" | tail -1)
note "told: $CHANGE_TOLD"
grep -qP '^\Q'"$CHANGED"'\E \d+ £10 notes?, \d+ £5 notes?, \d+ £1 coins?$' <<<"$CHANGE_TOLD" \
    || fail "the change was not told with the pile: $CHANGE_TOLD"
sleep 0.5
kill -TERM "$LISTENER"
wait "$LISTENER" 2>/dev/null

note "told during the round:"
tail -n +"$((ROLL_START + 1))" "$EVENTS" | awk -F'\t' '$4 == "notification" || $2 == "focus:"' | cut -f1-5 \
    | sed 's/^/#   /'

# The dice once, in order, as they rest.
DICE_TOLD=$(told | grep -P '^Die 1: \w+, die 2: \w+, die 3: \w+$')
(($(wc -l <<<"$DICE_TOLD") == 1)) || fail "the dice were told $(wc -l <<<"$DICE_TOLD") times: $DICE_TOLD"
read -r d1 d2 d3 < <(sed -E 's/Die 1: (\w+), die 2: (\w+), die 3: (\w+)/\1 \2 \3/' <<<"$DICE_TOLD")
x $PY "$LISTEN" tree "Game table" >"$TREE" 2>/dev/null
for pair in "1 $d1" "2 $d2" "3 $d3"; do
    grep -qP "^image\tDie ${pair% *}: ${pair#* }\t" "$TREE" || fail "die ${pair% *} was told as ${pair#* }, reads otherwise"
done
hearts=0
for d in $d1 $d2 $d3; do [[ $d == Heart ]] && hearts=$((hearts + 1)); done

# The heart's result, after the dice.
if ((hearts == 0)); then result="Heart: YOU LOSE" total=190; else result="Heart: WIN £$((10 * hearts))" total=$((200 + 10 * hearts)); fi
ORDER=$(told | grep -nP "^(Die 1|Heart: (WIN|YOU)|Total: £[0-9]+$)")
grep -qP "^\d+:Die 1" <<<"$ORDER" || fail "no dice told"
[[ $(sed -n 2p <<<"$ORDER" | cut -d: -f2-) == "$result" ]] || fail "the heart's result was not told after the dice as '$result': $ORDER"
[[ $(sed -n 3p <<<"$ORDER" | cut -d: -f2-) == "Total: £$total" ]] || fail "the new total was not told as £$total: $ORDER"

# The tumble: a handful of events from the dice, not one per frame.
DICE_EVENTS=$(tail -n +"$((ROLL_START + 1))" "$EVENTS" | awk -F'\t' '$4 == "image" && $5 ~ /^Die /' | wc -l)
DICE_NAMES=$(tail -n +"$((ROLL_START + 1))" "$EVENTS" | awk -F'\t' '$2 ~ /accessible-name/ && $4 == "image" && $5 ~ /^Die /' | wc -l)
note "the dice sent $DICE_EVENTS events, $DICE_NAMES of them name changes"
((DICE_NAMES <= 3)) || fail "the dice changed names $DICE_NAMES times"
((DICE_EVENTS <= 9)) || fail "the dice sent $DICE_EVENTS events"
note "heard: the bet, $d1 $d2 $d3, '$result', 'Total: £$total'"

if [[ $MODE == orca ]]; then
    # Stopped, Orca writes out the rest of its log. It handles the signal
    # only when an event wakes it: a key no one acts on gives it one.
    kill -TERM "$ORCA"
    for _ in $(seq 40); do
        kill -0 "$ORCA" 2>/dev/null && [[ $(proc_state "$ORCA") != Z ]] || break
        x xdotool key shift
        sleep 0.5
    done
    wait_exit "$ORCA" 20 "Orca to stop"
    SPOKEN="$WORK/spoken.txt"
    grep -oP "SPEECH OUTPUT: '\K[^']*" "$ORCA_LOG" >"$SPOKEN"
    # Read from the file: grep -q leaves a pipe early, which pipefail counts.
    spoken() { cat "$SPOKEN"; }
    note "Orca said:"
    sed 's/^/#   /' "$SPOKEN"
    for heard in "Instructions push button." "Instructions read only text." \
        "Tavelin is a simple betting game." "Game Play" "Sounds On is selected. Closes the options." \
        "Version 1.0.0, from Velmora Software. Closes the about box." "Closes the support screen." \
        "Heart: £10 Bet. Total: £190" "$DICE_TOLD" "$result" "Total: £$total" "$REFUSAL" "$CHANGE_TOLD"; do
        grep -qF "$heard" "$SPOKEN" || fail "Orca did not say '$heard'"
    done
    # The squares' key help once in this visit to the table, not after
    # every square.
    helps=$(grep -cF "0, 5 or 1 bets a £10 note" "$SPOKEN")
    ((helps == 1)) || fail "the key help was said $helps times"
    # Nothing said twice in a row (a radio button named by its label too),
    # and no layered pane.
    twice=$(spoken | grep -v '^tab $' | uniq -d | head -3)
    [[ -z $twice ]] || fail "Orca said twice in a row: $twice"
    ! grep -qx "layered pane" "$SPOKEN" || fail "Orca named the layered pane"
    # The program's window named once as each start of the program opens
    # it, never again over a control (after the about box or the support
    # screen, say).
    frames=$(grep -cxF "Tavelin frame." "$SPOKEN")
    ((frames == APP_RUNS)) || fail "Orca said 'Tavelin frame.' $frames times in $APP_RUNS starts of the program"
fi

# A screen in front hides the table from the reader: neither the table nor
# its window may still read as showing behind the instructions.
if [[ $MODE == listener ]]; then
    x xdotool key F1
    covered() {
        x $PY "$LISTEN" states "Game table" >"$WORK/states.txt" 2>/dev/null && [[ -s $WORK/states.txt ]] \
            && ! grep -qw showing "$WORK/states.txt"
    }
    wait_for "the table hidden from the reader behind the instructions" 10 covered
    note "behind the instructions: $(tr '\n' ' ' <"$WORK/states.txt")"
fi
