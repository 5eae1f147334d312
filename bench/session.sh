#!/usr/bin/env bash
# A player's session with the real program, driven from outside with real X
# events, for bench/run:
#
#   bench/session.sh TAVELIN FLOOR_SOUND XPROBE XSERVER_PID ROUNDS IDLE_S
#
# Title screen, Play Game, ROUNDS rounds with sounds on (bets dragged onto
# the mat with xdotool, the real dice), IDLE_S seconds of idling, Get Change,
# the close box. Measures every round's CPU (the game's and the X server's,
# from the first drag to the next round), the idle wake-ups and CPU, the
# drag as felt (XTest motion to the window's DAMAGE), and the peak memory of
# the whole session beside the sound floor (an empty window and one stream)
# in the same run. Prints "RESULT key value" and "NOTE text" lines. Runs
# under bench/run's private X server (no window manager) and sound server.
# When the close box does not close the game, SESSION_SHOT, SESSION_STACKS,
# SESSION_XSTATE and SESSION_LOG name files for a screenshot, every thread's
# stack (gdb), the window's X state and the game's output.
set -uo pipefail
TAVELIN=${1:?} FLOOR_SOUND=${2:?} XPROBE=${3:?} XSERVER=${4:?} ROUNDS=${5:?} IDLE_S=${6:?}
WORK=$(mktemp -d /tmp/tavelin-session.XXXXXX)
APP_PID=""
trap '[[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null; rm -rf "$WORK"' EXIT

note() { echo "NOTE $*"; }
result() { echo "RESULT $1 $2"; }
die() { note "session: $*"; exit 1; }
x() { timeout 10 "$@"; }

# CPU nanoseconds of every thread of a process (schedstat: exact, unlike
# the 10 ms ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'; }
# "name switches" per thread.
thread_switches() {
    local t
    for t in /proc/"$1"/task/*; do
        printf '%s:%s %s\n' "$(cat "$t/comm" 2>/dev/null | tr ' ' _)" "${t##*/}" \
            "$(awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n}' "$t/status" 2>/dev/null)"
    done
}
now_ns() { date +%s%N; }

YELLOW=FFFF80 MAT_GREEN=00C000 HINT=FFE0C0
pixel() { x "$XPROBE" pixel "$(($1 + TX))" "$(($2 + TY))"; }
wait_pixel() { x "$XPROBE" wait-pixel "$(($1 + TX))" "$(($2 + TY))" "$3" "$4"; }
wait_not_pixel() { x "$XPROBE" wait-not-pixel "$(($1 + TX))" "$(($2 + TY))" "$3" "$4"; }

# ---- the sound floor's peak memory, in the same run ---------------------
"$XPROBE" peak "$WORK/floor.peak" -- "$FLOOR_SOUND" --stay-ms 2500 >/dev/null 2>&1 &
for _ in $(seq 100); do [[ -s $WORK/floor.peak ]] && break; sleep 0.05; done
FLOOR_PID=$(sed -n 's/^pid //p' "$WORK/floor.peak")
sleep 2.5
[[ -n ${SESSION_SMAPS:-} && -n $FLOOR_PID ]] && cp /proc/"$FLOOR_PID"/smaps "$SESSION_SMAPS.floor" 2>/dev/null
wait
FLOOR_KIB=$(sed -n 's/^maxrss_kib=\([0-9]*\).*/\1/p' "$WORK/floor.peak")
[[ -n $FLOOR_KIB ]] && result session_floor_peak_kib "$FLOOR_KIB"

# ---- the game -------------------------------------------------------------
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
"$XPROBE" peak "$WORK/game.peak" -- "$TAVELIN" >"$WORK/game.log" 2>&1 &
WRAPPER=$!
for _ in $(seq 100); do [[ -s $WORK/game.peak ]] && break; sleep 0.05; done
APP_PID=$(sed -n 's/^pid //p' "$WORK/game.peak")
[[ -n $APP_PID ]] || die "the game did not start"

WIN=""
for _ in $(seq 150); do
    WIN=$(x xdotool search --onlyvisible --pid "$APP_PID" --name '^Tavelin$' 2>/dev/null | head -1)
    [[ -n $WIN ]] && break
    sleep 0.1
done
[[ -n $WIN ]] || die "no main window"
info=$(x xwininfo -id "$WIN")
CX=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
CY=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
CH=$(awk '/^ *Height:/ {print $2}' <<<"$info")
TX=$CX TY=$((CY + CH - 406))

sleep 1.5   # the title screen settles
x xdotool mousemove "$((TX + 393))" "$((TY + 352))" click 1   # Play Game
wait_pixel 2 200 "$MAT_GREEN" 20000 || die "the table did not open"   # the mat's edge, clear of the focus ring
wait_pixel 421 281 "$HINT" 10000 || die "no betting hint on the table"
sleep 0.5

# The leftmost piece of a pile row (its 8-pixel strip under the fan) to a
# square's centre, through a point between.
declare -a ROW_Y=(303 336 362)
drag_bet() {
    local d=$1 s=$2 fx=187 fy=${ROW_Y[$1]} tx=$((56 + 104 * $2)) ty=206
    [[ $(pixel "$fx" "$fy") != "$YELLOW" ]] || return 1
    x xdotool mousemove "$((TX + fx))" "$((TY + fy))" mousedown 1 \
        mousemove "$((TX + (fx + tx) / 2))" "$((TY + (fy + ty) / 2 - 20))" \
        mousemove "$((TX + tx))" "$((TY + ty))" mouseup 1
    sleep 0.25
}

game_cpu=0 x_cpu=0 wall=0 played=0
for ((r = 0; r < ROUNDS; r++)); do
    g0=$(cpu_ns "$APP_PID") x0=$(cpu_ns "$XSERVER") t0=$(now_ns)
    # A £1 coin and a £5 note (a £10 note when the row is empty) on two squares.
    drag_bet 2 $((r % 6)) || drag_bet 0 $((r % 6))
    drag_bet 1 $(((r + 3) % 6)) || drag_bet 0 $(((r + 3) % 6))
    x xdotool mousemove "$((TX + 45))" "$((TY + 80))" click 1   # the cup
    wait_not_pixel 421 281 "$HINT" 10000 || { note "round $((r + 1)): the roll did not begin"; break; }
    if ! wait_pixel 421 281 "$HINT" 90000; then
        note "round $((r + 1)): the round did not end (the betting hint at 421,281 shows $(pixel 421 281);" \
            "a question open: $(x xdotool search --onlyvisible --pid "$APP_PID" --name . 2>/dev/null | grep -vc "^$WIN\$") window(s) besides the main one)"
        break
    fi
    g1=$(cpu_ns "$APP_PID") x1=$(cpu_ns "$XSERVER") t1=$(now_ns)
    game_cpu=$((game_cpu + g1 - g0)) x_cpu=$((x_cpu + x1 - x0)) wall=$((wall + t1 - t0))
    played=$((played + 1))
done
result session_rounds "$played"
if ((wall > 0)); then
    result round_real_cpu_pct "$(awk -v c="$game_cpu" -v w="$wall" 'BEGIN {print 100 * c / w}')"
    result round_real_xserver_cpu_pct "$(awk -v c="$x_cpu" -v w="$wall" 'BEGIN {print 100 * c / w}')"
    result round_real_s "$(awk -v w="$wall" -v n="$played" 'BEGIN {print w / n / 1e9}')"
fi

# ---- idle after play ------------------------------------------------------
sleep 1   # the round's last sound ended before the next round opened
streams=$(pactl list sink-inputs 2>/dev/null | grep -c "application.process.id = \"$APP_PID\"")
result idle_streams "$streams"
s0=$(thread_switches "$APP_PID") g0=$(cpu_ns "$APP_PID") t0=$(now_ns)
sleep "$IDLE_S"
s1=$(thread_switches "$APP_PID") g1=$(cpu_ns "$APP_PID") t1=$(now_ns)
woke=$(join <(sort <<<"$s0") <(sort <<<"$s1") | awk '{n += $3 - $2} END {print n + 0}')
result idle_wakeups_per_s "$(awk -v n="$woke" -v t=$((t1 - t0)) 'BEGIN {print n / (t / 1e9)}')"
result idle_cpu_pct "$(awk -v c=$((g1 - g0)) -v t=$((t1 - t0)) 'BEGIN {print 100 * c / t}')"
busy=$(join <(sort <<<"$s0") <(sort <<<"$s1") | awk '$3 > $2 {printf "%s +%d ", $1, $3 - $2}')
[[ -n $busy ]] && note "threads that woke while idle: $busy"

# ---- drag as felt -----------------------------------------------------------
"$XPROBE" drag-felt "$WIN" "$((TX + 187))" "$((TY + ROW_Y[0]))" "${DRAG_FELT_MOVES:-300}" || note "drag-felt failed"
sleep 0.5

# ---- Get Change, then the close box -----------------------------------------
if [[ $(pixel 524 388) != "$YELLOW" ]]; then
    x xdotool mousemove "$((TX + 524))" "$((TY + 388))" click 1
    sleep 4   # the change is laid out a step every 0.25 s
else
    note "no Get Change offered at the end"
fi
grep -E '^(VmHWM|VmRSS|RssAnon|RssFile|RssShmem|Threads)' /proc/"$APP_PID"/status 2>/dev/null | tr -s ' \t' ' ' \
    | paste -sd, | sed 's/^/NOTE at the end of play: /'
END_HWM=$(awk '/^VmHWM/ {print $2}' /proc/"$APP_PID"/status 2>/dev/null)
# Where the memory is, by mapping, for whoever has to make it smaller.
[[ -n ${SESSION_SMAPS:-} ]] && cp /proc/"$APP_PID"/smaps "$SESSION_SMAPS" 2>/dev/null
# A close asked for inside a running sequence can be let pass: ask again.
for attempt in 1 2 3 4 5; do
    "$XPROBE" close "$WIN"
    for _ in $(seq 30); do kill -0 "$WRAPPER" 2>/dev/null || break 2; sleep 0.1; done
done
if kill -0 "$WRAPPER" 2>/dev/null; then
    # What held it: a window of its own in front (a question box is modal:
    # the toolkit refuses the close box while one is up), or a thread stuck.
    windows=$(x xwininfo -root -tree 2>/dev/null | grep -c '("tavelin" ' || true)
    main_wchan=$(cat /proc/"$APP_PID"/wchan 2>/dev/null || true)
    threads=$(for t in /proc/"$APP_PID"/task/*; do printf '%s:%s ' "$(cat "$t/comm")" "$(cat "$t/wchan")"; done 2>/dev/null)
    # Bytes the X server has sent that the game has not read.
    unread=$(ss -xp 2>/dev/null | awk -v pid="pid=$APP_PID," 'index($0, pid) && /X11-unix|@\/tmp\/.X11/ {print $3}' | paste -sd+ | bc 2>/dev/null)
    note "the game did not close from its close box; ended with SIGTERM (its top-level windows mapped: $windows; threads waiting in: $threads; unread from the X server: ${unread:-?} bytes)"
    # Where each thread is, for whoever has to find out why.
    if [[ -n ${SESSION_STACKS:-} ]] && command -v gdb >/dev/null; then
        timeout 60 gdb -p "$APP_PID" -batch -ex 'thread apply all bt' >"$SESSION_STACKS" 2>&1 </dev/null
    fi
    [[ -n ${SESSION_XSTATE:-} ]] && { x xdotool getmouselocation; x xwininfo -id "$WIN" -all; x xprop -id "$WIN"; } >"$SESSION_XSTATE" 2>&1
    if [[ -n ${SESSION_SHOT:-} ]]; then
        x import -window root "png:$SESSION_SHOT" 2>/dev/null
        # Does it still take input? The menu bar's Options opens a screen.
        x xdotool mousemove "$((TX + 83))" "$((TY - 9))" click 1
        sleep 1
        x import -window root "png:${SESSION_SHOT%.png}-after-options.png" 2>/dev/null
    fi
    kill "$APP_PID"
fi
APP_PID=""
wait "$WRAPPER" 2>/dev/null
[[ -n ${SESSION_LOG:-} ]] && cp "$WORK/game.log" "$SESSION_LOG"
GAME_KIB=$(sed -n 's/^maxrss_kib=\([0-9]*\).*/\1/p' "$WORK/game.peak")
# The larger of the peak read before the close box and the one at the end.
GAME_KIB=$(printf '%s\n' "$GAME_KIB" "${END_HWM:-}" | sort -g | tail -1)
[[ -n $GAME_KIB ]] && result session_peak_kib "$GAME_KIB"
exit 0
