#!/usr/bin/env bash
# The table as a screen-reader user meets it, on the real accessibility
# stack: a private session bus with the AT-SPI bus and registry from
# at-spi2-core, the real program under Xvfb, and a pyatspi listener that
# records what the program tells. A £10 bet on the heart from the keyboard
# and a roll of the cup: the bet, the three dice in order, the heart's
# result and the new total must be told as they happen (the table's
# notification shown with each), and the tumbling dice must not flood the
# reader. Then F1: behind the instructions the table must not read as
# showing. With "orca" Orca runs too, with its speech logged, and must have
# spoken each of them; without Orca on the machine that case is skipped.
source "$(dirname "$0")/lib.sh"
MODE=${2:-listener}
if [[ $MODE == orca ]] && ! command -v orca >/dev/null; then
    echo "orca is not installed: skipped"
    exit 77
fi
LISTEN="$(dirname "$0")/atspi_listen.py"
PY=/usr/bin/python3
for tool in dbus-launch /usr/libexec/at-spi-bus-launcher $PY; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
$PY -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi" >&2; exit 1; }

start_display
fresh_home
eval "$(dbus-launch --sh-syntax)"
STARTED+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
STARTED+=($!)
bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_for "the accessibility bus" 20 bus_up
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
ORCA_LOG="$WORK/orca.log"
if [[ $MODE == orca ]]; then
    # No speech server, and none spawned: Orca logs what it would say.
    SPEECHD_CMD=/bin/false orca --debug-file="$ORCA_LOG" >"$WORK/orca.out" 2>&1 &
    ORCA=$!
    STARTED+=("$ORCA")
    # Its log is written in blocks, so it cannot tell when Orca is up; Orca
    # took about a second here.
    sleep 5
fi

open_table
# The focus ring stands round the first square from the start, on the mat
# between it and the spade.
[[ $(table_hex 107 200) == 101010 ]] || fail "no focus ring round the heart square ($(table_hex 107 200))"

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
$PY "$LISTEN" events "$EVENTS" 60 &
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
    # Stopped, Orca writes out the rest of its log.
    kill -TERM "$ORCA"
    wait_exit "$ORCA" 20 "Orca to stop"
    spoken() { grep -oP "SPEECH OUTPUT: '\K[^']*" "$ORCA_LOG"; }
    note "Orca said:"
    spoken | sed 's/^/#   /'
    for heard in "Heart: £10 Bet. Total: £190" "$DICE_TOLD" "$result" "Total: £$total"; do
        spoken | grep -qF "$heard" || fail "Orca did not say '$heard'"
    done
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
