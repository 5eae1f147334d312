# Shared by the end-to-end scripts: a private X server with a window
# manager, a fresh home, the built program, and ways to see and drive it
# from outside (screenshots probed at known pixels, xdotool pointer and key
# events). Sourced; the caller passes the program's path as $1.
set -uo pipefail

APP=${1:?usage: $0 path/to/tavelin}
[[ -x "$APP" ]] || { echo "not an executable: $APP" >&2; exit 1; }
PULSE_UP=""
for tool in Xvfb openbox xdotool xwininfo xprop wmctrl import /usr/bin/convert; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
CONVERT=/usr/bin/convert

WORK=$(mktemp -d /tmp/tavelin-e2e.XXXXXX)
chmod 755 "$WORK"
SHOT="$WORK/shot.png"
declare -a STARTED=()   # every process started here, stopped on exit

cleanup() {
    local p
    for p in "${STARTED[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${STARTED[@]}"; do wait "$p" 2>/dev/null; done
    if [[ -n "${KEEP_E2E:-}" ]]; then echo "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

note() { echo "# $*"; }
fail() {
    echo "FAIL: $*" >&2
    if [[ -f "$SHOT" ]]; then
        local keep=${TMPDIR:-/tmp}/tavelin-e2e-failure-$$.png
        cp "$SHOT" "$keep" && echo "last screenshot: $keep" >&2
    fi
    for f in "$WORK"/app*.log; do [[ -s "$f" ]] && { echo "--- $f" >&2; tail -20 "$f" >&2; }; done
    if [[ -n "${APP_PID:-}" ]] && kill -0 "$APP_PID" 2>/dev/null; then
        echo "--- the program ($APP_PID): state $(proc_state "$APP_PID"), in $(cat "/proc/$APP_PID/wchan" 2>/dev/null)" >&2
        timeout 5 xdotool search --name . 2>/dev/null | while read -r w; do
            echo "window $w '$(timeout 2 xdotool getwindowname "$w" 2>/dev/null)'" \
                "pid $(timeout 2 xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{print $3}')" >&2
        done
        ls -l "/proc/$APP_PID/fd" 2>/dev/null | awk '/socket:/ {print "fd", $9, $11}' >&2
        if command -v gdb >/dev/null; then
            timeout 20 gdb -p "$APP_PID" -batch -ex 'thread apply all bt 12' 2>/dev/null | grep -E '^#|^Thread' >&2
        fi
    fi
    exit 1
}

# Runs a command with a time limit so no X call can wedge the test.
x() { timeout 10 "$@"; }

# ------------------------------------------------------------------ setup

# A private X server and openbox. Xvfb picks a free display itself and
# says which (-displayfd), so tests started together never share one.
start_display() {
    local size=${1:-1024x768}
    Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    STARTED+=($!)
    wait_for "the X server" 20 test -s "$WORK/display"
    export DISPLAY=":$(head -1 "$WORK/display")"
    # On a loaded two-core machine openbox was once seen not to come up at
    # all: give it a second start before calling the display broken.
    local attempt
    for attempt in 1 2; do
        openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
        local wm=$!
        STARTED+=($wm)
        local deadline=$((SECONDS + 30))
        until wm_running; do
            if ((SECONDS >= deadline)) || ! kill -0 "$wm" 2>/dev/null; then
                echo "# openbox not up (attempt $attempt):" >&2
                tail -5 "$WORK/openbox.log" >&2
                kill "$wm" 2>/dev/null
                continue 2
            fi
            sleep 0.2
        done
        return 0
    done
    fail "no window manager on $DISPLAY"
}
wm_running() { x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A fresh per-user world, without a sound server until start_pulse.
fresh_home() {
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/run"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export PULSE_SERVER=unix:/nonexistent
    # No session bus: a connection is refused at once, instead of whatever
    # the machine's autolaunch would find (a busy machine was seen to stall
    # the program's start-up on it, see the hung-bus case).
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-session-bus"
    CONF="$XDG_CONFIG_HOME/Tavelin/Tavelin.conf"
    # The English texts the cases look for, whatever languages the
    # machine's user prefers.
    unset LANGUAGE LC_ALL LC_MESSAGES
    export LANG=C.UTF-8
}

# A private sound server with only a null sink, so the program's sounds
# are really played without reaching any other test's recordings. Without
# pulseaudio on the machine the program runs without a server.
start_pulse() {
    command -v pulseaudio >/dev/null || { note "no pulseaudio: playing without sound"; return 0; }
    # In the foreground of a job of this shell, not daemonised (-D): a
    # daemon leaves the test's process group, and a test ended by its
    # timeout (SIGKILL to the group, no trap) would leave it running.
    local args=(-n --exit-idle-time=-1 --disallow-exit --log-target=file:"$WORK/pulse.log"
                --load=module-native-protocol-unix "--load=module-null-sink sink_name=nullsink")
    [[ $(id -u) -eq 0 ]] && args=(--system=false "${args[@]}")
    pulseaudio "${args[@]}" </dev/null >/dev/null 2>>"$WORK/pulse.log" &
    local server=$! pidfile="$XDG_RUNTIME_DIR/pulse/pid" deadline=$((SECONDS + 20))
    STARTED+=("$server")
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    until [[ -s $pidfile ]] && pactl info >/dev/null 2>&1; do
        if ! kill -0 "$server" 2>/dev/null; then
            wait "$server" 2>/dev/null
            export PULSE_SERVER=unix:/nonexistent
            note "the sound server did not start: playing without sound"
            return 0
        fi
        ((SECONDS < deadline)) || fail "timed out after 20s waiting for the sound server to answer"
        sleep 0.2
    done
    pactl set-default-sink nullsink >/dev/null 2>&1
    # An idle null sink stalls new streams for a second or two; keep one open.
    pacat --latency-msec=20 --format=s16le --rate=44100 --channels=1 /dev/zero &
    STARTED+=($!)
    PULSE_UP=1
}

# Records what the null sink plays, from now until stop_recording.
start_recording() {
    RECORDING="$WORK/$1.wav"
    parecord --latency-msec=20 -d nullsink.monitor --channels=1 --rate=44100 --format=s16le \
        --file-format=wav "$RECORDING" &
    RECORDER=$!
    STARTED+=("$RECORDER")
    sleep 1   # the stream's own start-up, so nothing early is missed
}
stop_recording() {
    kill -INT "$RECORDER" 2>/dev/null
    wait "$RECORDER" 2>/dev/null
}
# The loudest sample of the recording, 0 to 1.
loudest() { sox "$RECORDING" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'; }
is_silent() { awk -v a="$(loudest)" 'BEGIN { exit !(a != "" && a + 0 < 0.001) }'; }
is_heard() { awk -v a="$(loudest)" 'BEGIN { exit !(a != "" && a + 0 > 0.01) }'; }

# Starts the program; APP_PID is its process. Extra arguments: a command
# prefix (e.g. env settings).
APP_RUNS=0
launch() {
    APP_RUNS=$((APP_RUNS + 1))
    "$@" "$APP" >"$WORK/app$APP_RUNS.log" 2>&1 &
    APP_PID=$!
    STARTED+=("$APP_PID")
}

# Polls `cmd...` until it succeeds; fails the test after `seconds`.
wait_for() {
    local what=$1 seconds=$2; shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.2
    done
}

# A process's state letter, from /proc (no procps needed).
proc_state() { sed -n 's/^[0-9]* (.*) \([A-Za-z]\) .*/\1/p' "/proc/$1/stat" 2>/dev/null; }

# Waits for a process to end; fails if it is still there after `seconds`.
wait_exit() {
    local pid=$1 seconds=$2 what=${3:-the program to end}
    local deadline=$((SECONDS + seconds))
    while kill -0 "$pid" 2>/dev/null; do
        # A finished child stays a zombie until waited for.
        [[ $(proc_state "$pid") == Z ]] && break
        ((SECONDS < deadline)) || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.1
    done
    wait "$pid" 2>/dev/null
    EXIT_STATUS=$?
}

# ------------------------------------------------------------------ windows

# The program's main window (the Tavelin window that is nobody's dialog).
main_window_of() {
    local pid=$1 w
    for w in $(x xdotool search --all --onlyvisible --pid "$pid" --name '^Tavelin$' 2>/dev/null); do
        x xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && continue
        echo "$w"
        return 0
    done
    return 1
}
# A question box of the program: a Tavelin window standing for another.
question_of() {
    local pid=$1 w
    for w in $(x xdotool search --all --onlyvisible --pid "$pid" --name '^Tavelin$' 2>/dev/null); do
        x xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && { echo "$w"; return 0; }
    done
    return 1
}
has_main_window() { WIN=$(main_window_of "$1") && [[ -n "$WIN" ]]; }
has_question() { QWIN=$(question_of "$1") && [[ -n "$QWIN" ]]; }
no_question() { ! question_of "$1" >/dev/null; }

# Reads the main window's geometry: CX, CY (client area on the root), CW,
# CH (its size), FX, FY (the frame's outer corner), MENU (the menu bar's
# height) and TX, TY, where the table's top-left pixel is when it stands
# at the corner of the client area.
read_geometry() {
    local info
    info=$(x xwininfo -id "$WIN") || return 1
    CX=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    CY=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    local rx ry
    rx=$(awk '/Relative upper-left X/ {print $4}' <<<"$info")
    ry=$(awk '/Relative upper-left Y/ {print $4}' <<<"$info")
    CW=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    CH=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    FX=$((CX - rx)) FY=$((CY - ry))
}
# In the normal state the client area is the menu bar above 632 x 406.
read_normal_geometry() {
    read_geometry || return 1
    [[ $CW -eq 632 ]] || return 1
    MENU=$((CH - 406))
    TX=$CX TY=$((CY + MENU))
}
is_normal_size() { read_geometry && [[ $CW -eq 632 && $CH -eq $((406 + MENU)) ]]; }
is_maximised_size() { read_geometry && [[ $CW -gt 632 && $CH -gt $((406 + MENU)) ]]; }

# ------------------------------------------------------------------ seeing

# A screenshot of the whole screen. (xwd of the root leaves some newly
# mapped windows black under Xvfb; import reads them all.)
shot() { x import -window root "png:$SHOT" 2>/dev/null; }
# The colour of a root pixel in the last screenshot, as RRGGBB.
hex_at() { x "$CONVERT" "$SHOT" -format "%[hex:p{$1,$2}]" info: 2>/dev/null; }
# The colour of a table pixel (the table's corner at TX, TY).
table_hex() { hex_at $((TX + $1)) $((TY + $2)); }
# How many pixels of the table rectangle x y w h have colour RRGGBB.
count_colour() {
    x "$CONVERT" "$SHOT" -crop "$3x$4+$((TX + $1))+$((TY + $2))" +repage txt:- 2>/dev/null \
        | grep -c "#$5"
}
# How many pixels of the rectangle do NOT have colour RRGGBB.
count_other() {
    x "$CONVERT" "$SHOT" -crop "$3x$4+$((TX + $1))+$((TY + $2))" +repage txt:- 2>/dev/null \
        | tail -n +2 | grep -vc "#$5"
}

TABLE_YELLOW=FFFF80 MAT_GREEN=00C000 SQUARE_GREEN=C0FFC0 HINT_PEACH=FFE0C0 TITLE_ORANGE=E08800

# The pile: pieces of a row fan 8 pixels apart from left 184, so the
# rightmost pixel that is not the table's colour tells how many lie there
# (up to 20). Sets PILE to "tens fives ones".
declare -a ROW_Y=(303 336 362) PIECE_W=(59 56 20)
pile_row_count() {
    local d=$1 right
    right=$(x "$CONVERT" "$SHOT" -crop "232x1+$((TX + 184))+$((TY + ROW_Y[d]))" +repage txt:- 2>/dev/null \
        | awk -v bg="#$TABLE_YELLOW" 'NR > 1 && $3 != bg { split($1, a, ","); r = a[1] } END { print (r == "" ? -1 : r) }')
    if ((right < 0)); then echo 0; return; fi
    local span=$((right - PIECE_W[d] + 1))
    ((span >= 0 && span % 8 == 0)) || { echo "?"; return; }
    echo $((span / 8 + 1))
}
read_pile() {
    PILE="$(pile_row_count 0) $(pile_row_count 1) $(pile_row_count 2)"
    [[ $PILE != *"?"* ]]
}
pile_is() { shot && read_pile && [[ $PILE == "$1" ]]; }

# Screens, told apart by what only they show.
# The mat is probed where no focus ring can lie: left of the ring around
# square 0 and in the mat's lowest row.
# What reading the program over AT-SPI takes; a missing piece is a fault of
# the machine's set-up, said before anything starts.
need_accessibility_tools() {
    local tool
    for tool in dbus-launch /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
    done
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi" >&2; exit 1; }
}

# A private session bus with the accessibility bus on it, both ended with
# the test, and Qt told to serve readers on it.
start_accessibility_bus() {
    eval "$(dbus-launch --sh-syntax)"
    STARTED+=("$DBUS_SESSION_BUS_PID")
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
    STARTED+=($!)
    wait_for "the accessibility bus" 20 accessibility_bus_up
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
accessibility_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# A fresh run of the program up to the table with the starting pile: the
# main window at its size, the title screen, Play Game.
open_table() {
    launch "$@"
    wait_for "the main window" 30 has_main_window "$APP_PID"
    wait_for "the frame at its fixed size" 20 read_normal_geometry
    wait_for "the title screen" 20 title_shown
    click_table 393 352
    wait_for "the table" 20 table_shown
    wait_for "the starting pile" 20 pile_is "13 12 10"
}

table_shown() {
    shot && [[ $(table_hex 2 200) == "$MAT_GREEN" && $(table_hex 300 267) == "$MAT_GREEN" ]]
}
title_shown() {
    # The orange product name over the title screen's yellow.
    shot && (($(count_colour 144 128 468 63 "$TITLE_ORANGE") > 200)) \
        && [[ $(table_hex 2 200) != "$MAT_GREEN" ]]
}
options_shown() {
    shot && (($(count_colour 168 32 296 56 "$TITLE_ORANGE") > 100)) \
        && [[ $(table_hex 2 200) != "$MAT_GREEN" ]]
}
hint_shown() { shot && [[ $(table_hex 421 281) == "$HINT_PEACH" ]]; }
hint_hidden() { shot && [[ $(table_hex 421 281) == "$TABLE_YELLOW" ]]; }
# A bet label with writing on it (any pixel that is not the label's green).
label_written() { shot && (($(count_other $((6 + 104 * $1)) 248 100 16 "$SQUARE_GREEN") > 10)); }

# ------------------------------------------------------------------ doing

# Table points to root points.
tx() { echo $((TX + $1)); }
ty() { echo $((TY + $1)); }
click_table() { x xdotool mousemove "$(tx "$1")" "$(ty "$2")" click 1; }
# A pointer drag between two table points, through a point between them.
drag_table() {
    local mx=$((($1 + $3) / 2)) my=$((($2 + $4) / 2 - 20))
    x xdotool mousemove "$(tx "$1")" "$(ty "$2")" mousedown 1 \
        mousemove "$(tx "$mx")" "$(ty "$my")" mousemove "$(tx "$3")" "$(ty "$4")" mouseup 1
}
# Drags the top piece of a pile row (denomination d, count c) to a point.
drag_from_pile() {
    local d=$1 c=$2 left=$((184 + 8 * ($2 - 1)))
    drag_table $((left + PIECE_W[d] - 8)) "${ROW_Y[d]}" "$3" "$4"
}

# A bet: the top piece of row d (count c) dropped at x y, on square s;
# waits for the label and the pile to show it.
bet_from_pile() {
    local d=$1 c=$2 s=$5
    drag_from_pile "$d" "$c" "$3" "$4"
    bet_shown() { label_written "$s" && read_pile && [[ $(pile_row_count "$d") -eq $((c - 1)) ]]; }
    wait_for "the bet on square $s" 10 bet_shown
}

# The menu bar's captions found from the pixels: runs of dark columns with
# gaps of more than 8 pixels between words. Prints "left right" per caption.
menu_captions() {
    x "$CONVERT" "$SHOT" -crop "632x${MENU}+$CX+$CY" +repage -colorspace gray -threshold 50% \
        -negate -scale "632x1!" txt:- 2>/dev/null \
        | awk 'NR > 1 && $3 != "#000000" && $3 != "black" { split($1, a, ","); print a[1] }' \
        | awk 'NR == 1 { l = $1; r = $1; next }
               $1 - r > 8 { print l, r; l = $1 }
               { r = $1 }
               END { if (l != "") print l, r }'
}
# Clicks the n-th caption of the menu bar (1 = Game, 2 = Options, 3 = Help).
click_menu() {
    shot
    local caption
    caption=$(menu_captions | sed -n "$1p")
    [[ -n "$caption" ]] || fail "menu caption $1 not found"
    local l=${caption% *} r=${caption#* }
    x xdotool mousemove $((CX + (l + r) / 2)) $((CY + MENU / 2)) click 1
}
# A popup standing over the table's top-left corner (the Game menu).
popup_open() { shot && [[ $(table_hex 12 6) != "$TABLE_YELLOW" ]]; }

# Answers the question box of process $1 with Yes (its default button).
answer_yes() {
    wait_for "a question" 20 has_question "$1"
    x xdotool windowactivate --sync "$QWIN" >/dev/null 2>&1 || x xdotool windowfocus "$QWIN"
    x xdotool key --clearmodifiers Return
    wait_for "the question to go" 20 no_question "$1"
}

# Game -> Exit, and Yes to the question when one is asked ($2 = yes).
menu_exit() {
    click_menu 1
    wait_for "the Game menu" 10 popup_open
    x xdotool key Down Down Return
    [[ ${2:-} == yes ]] && answer_yes "$1"
    return 0
}

conf_value() { sed -n "s/^$1=//p" "$2" | tail -1; }

# ------------------------------------------------------------------ Wayland

# A Wayland compositor of the test's own (weston), its output a window on
# the private X server, so that xdotool's keys reach its clients through it.
# WESTON_PID is its process, WAYLAND_NAME its socket in XDG_RUNTIME_DIR.
# Without weston the test is skipped (77).
start_weston() {
    command -v weston >/dev/null || { echo "SKIPPED: weston is not installed"; exit 77; }
    WAYLAND_NAME=wayland-tavelin-$$
    # Drawn in software (pixman): no GL needed on the machine.
    weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_NAME" --width=900 --height=700 \
        --idle-time=0 --no-config "$@" >"$WORK/weston.log" 2>&1 &
    WESTON_PID=$!
    STARTED+=("$WESTON_PID")
    wait_for "the compositor" 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_NAME"
}

# Wherever the compositor put the window: the table's corner TX, TY found
# from the mat (628 x 116 of its green, 2 and 152 pixels in from the corner).
locate_table() {
    local box
    shot || return 1
    box=$(x "$CONVERT" "$SHOT" -fill black +opaque "#$MAT_GREEN" -trim -format '%wx%h%O' info: 2>/dev/null)
    [[ $box =~ ^628x116\+([0-9]+)\+([0-9]+)$ ]] || return 1
    TX=$((BASH_REMATCH[1] - 2)) TY=$((BASH_REMATCH[2] - 152))
}
# How many pixels of the whole screen have colour RRGGBB.
count_on_screen() {
    x "$CONVERT" "$SHOT" -fill black +opaque "#$1" -fill white -opaque "#$1" \
        -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null
}
# The title screen, wherever it stands: its orange product name.
title_on_screen() { shot && (($(count_on_screen "$TITLE_ORANGE") > 200)); }
# Which platform plugin the program $1 has loaded: xcb, wayland or none.
platform_of() {
    local maps
    maps=$(cat "/proc/$1/maps" 2>/dev/null) || { echo none; return; }
    if grep -q 'platforms/libqxcb' <<<"$maps"; then echo xcb
    elif grep -q 'platforms/libqwayland' <<<"$maps"; then echo wayland
    else echo none; fi
}
