#!/usr/bin/env bash
# What the game costs while it waits, while a command is typed and when it starts, printed beside the
# floor (bench/floor: a bare window of the same kind that draws one frame and waits) and as a ratio to it,
# all from one run. Builds the release binary, the floor and the micro-benchmarks, runs the two programs
# one after the other under an Xvfb of its own (display :60 to :69) and prints one table.
#
# Measured from outside, with public tools (Xvfb, xdotool, xwd, cmp and /proc) and the screen probe
# (bench/probe), an X client of ours that grabs the rows it watches in a loop, a grab every 0.5 ms or so,
# and stamps the start and end of each.
# - CPU: utime + stime of /proc/PID/stat over 5 s, in % of one core; the X server's beside it.
# - Key to screen: one xdotool, started once, takes its commands from a pipe, so a key leaves within a
#   millisecond of being asked for; the probe grabs the window's rows 3 to 25 before the key and then
#   until they differ. The change came after the start of the last grab that did not show it (or the
#   key) and before the end of the first that did; a sample is the middle of that span, off by at most
#   half of it either way. The table shows the widest span seen (about 1 to 3 ms: a grab of rows 3 to 25
#   takes some 0.4 ms, longer while the X server takes in the very frame being waited for).
# - Start: from launch to the first grab in which rows 3 to 6 (the introduction's; the floor's band) are
#   lit, timed the same way.
# - Peak memory: VmHWM of /proc/PID/status.
# Each screen measured is read back as text (bench/screen_text.cpp) and checked to be the one meant.
#
# Settings (environment): BENCH_BUILD_DIR (default build-bench in the repository), BENCH_KEYS (50),
# BENCH_STARTS (starts of each program, 21), BENCH_SOAK_EVENTS (when set, also runs the soak test with that
# many key events and reports its time and peak memory).
set -euo pipefail
export LC_ALL=C
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$repo/build-bench}
key_count=${BENCH_KEYS:-50}
start_count=${BENCH_STARTS:-21}
soak_events=${BENCH_SOAK_EVENTS:-}
cpu_window_s=5
settle_s=1
out=$build/bench-run

# --- Helpers ------------------------------------------------------------------------------------------
fail() {
  echo "run.sh: $*" >&2
  exit 1
}

# Shots go to memory where there is some, so that writing one costs little.
shots=$(mktemp -d "$([[ -d /dev/shm ]] && echo /dev/shm || echo /tmp)/gloom-bench.XXXXXX")
pid=""        # the program under measurement
win=""        # its window
xvfb_pid=""
probe_pid=""  # the screen probe, a coprocess
probe_in=""
probe_out=""
xdo_pid=""    # the xdotool that sends every key
xdo_fd=""

stop_everything() {
  if [[ -n "$xdo_fd" ]]; then exec {xdo_fd}>&-; fi
  if [[ -n "$probe_in" ]]; then exec {probe_in}>&-; fi
  if [[ -n "$probe_pid" ]]; then kill "$probe_pid" 2>/dev/null || true; fi
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
  if [[ -n "$xdo_pid" ]]; then kill "$xdo_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$shots"
}

# An Xvfb with a black root, so that a window shows black until its program draws.
start_xvfb() {
  local n _
  for n in {60..69}; do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -br -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in {1..100}; do
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        echo "=== Xvfb on :$n"
        return
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  fail "no free display among :60 to :69"
}

# One xdotool for the whole run, reading its commands from a pipe; `send` hands it one. It ends at the
# first X error, so it is only ever given windows that are there.
start_xdotool() {
  mkfifo "$shots/xdotool"
  xdotool - <"$shots/xdotool" >"$out/xdotool.log" 2>&1 &
  xdo_pid=$!
  exec {xdo_fd}>"$shots/xdotool"
}
send() {
  kill -0 "$xdo_pid" 2>/dev/null || fail "xdotool ended: $(cat "$out/xdotool.log")"
  echo "$*" >&"$xdo_fd"
}

# The screen probe for the whole run; `ask_probe` gives it one command and puts its answer into `reply`,
# or `tell_probe` gives the command and `probe_answer` waits for the answer.
start_probe() {
  coproc PROBE { exec "$probe_bin" 2>"$out/probe.log"; }
  probe_pid=$PROBE_PID
  probe_out=${PROBE[0]}
  probe_in=${PROBE[1]}
}
tell_probe() { echo "$*" >&"$probe_in"; }
probe_answer() {
  IFS= read -r reply <&"$probe_out" || fail "the screen probe ended: $(cat "$out/probe.log")"
  [[ "$reply" != error* ]] || fail "the screen probe: $reply"
}
ask_probe() {
  tell_probe "$@"
  probe_answer
}

# Where in the span LOWER to UPPER (the probe's answer) a screen event fell, at best guess its middle:
# `middle_us` after $3, the launch or the key that caused it, which the span is cut to begin no sooner
# than; the span's width into `span_us`.
span_middle() {
  local lower=$1 upper=$2 cause=$3
  ((lower > cause)) || lower=$cause
  middle_us=$(((lower + upper) / 2 - cause))
  span_us=$((upper - lower))
}

now_us() { echo "${EPOCHREALTIME/./}"; }
us_to_ms() { awk -v us="$1" -v places="${2:-1}" 'BEGIN { printf "%." places "f", us / 1000 }'; }

alive() { kill -0 "$pid" 2>/dev/null; }

launch() {
  # The window of the program before must be gone, so that it is not taken for the new one.
  ask_probe "gone Untitled 10000"
  [[ "$reply" == ok ]] || fail "the window of the program before stays open"
  launched_us=${EPOCHREALTIME/./}
  "$1" >>"$out/programs.log" 2>&1 &
  pid=$!
  win=""
  geometry=""
}

terminate() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# Waits up to 10 s for the program to end and sets exit_status.
await_exit() {
  local _
  for _ in {1..100}; do alive || break; sleep 0.1; done
  alive && fail "the game did not end after its end prompt"
  exit_status=0
  wait "$pid" || exit_status=$?
  pid=""
}

# The byte layout of the window's shots, read from an XWD header once per window: where the pixels
# start, bytes per pixel row, and how many rows of the window lie above the screen (a window placed
# at y = -1 loses its top row to the screen's edge).
read_geometry() {
  [[ -n "$geometry" ]] && return
  local h
  read -ra h <<<"$(od -A n -t u4 --endian=big -N 100 -v "$1" | tr '\n' ' ')"
  pixels_at=$((h[0] + h[19] * 12))
  row_bytes=${h[12]}
  rows_cut=$((h[21] - h[5]))
  geometry=1
}

# Byte offset in a shot of the window's pixel row `y` (from 0 at the top).
row_offset() { echo $((pixels_at + ($1 - rows_cut) * row_bytes)); }

# Takes a shot of the window into $1; fails while the window is not viewable.
shot() { xwd -id "$win" -silent -out "$1" 2>/dev/null; }

# True when rows 3 to 25 differ between two shots: everything but the title row and the countdown.
rows_differ() {
  local at
  at=$(row_offset 34)
  ! cmp -s -i "$at:$at" "$1" "$2"
}

# Waits for the window and for the introduction's rows 3 to 6 to be lit; sets win, start_ms (from the
# launch to the middle of the span in which they lit up) and start_span_ms.
await_rows_lit() {
  local lower upper
  ask_probe "find Untitled 3 6 15000"
  if [[ "$reply" == timeout ]]; then
    alive || fail "the program ended before its first frame"
    fail "rows 3 to 6 not lit after 15 s"
  fi
  read -r win lower upper <<<"$reply"
  span_middle "$lower" "$upper" "$launched_us"
  start_ms=$(us_to_ms "$middle_us")
  start_span_ms=$(us_to_ms "$span_us" 2)
}

# Shoots until rows 3 to 25 stop changing (two shots 150 ms apart alike), then keeps the last shot in
# $1 and gives the program a moment more before anything is measured.
await_still() {
  local give_up=$((${EPOCHREALTIME/./} + 10000000))
  until shot "$shots/still_a.xwd"; do sleep 0.05; done
  while :; do
    sleep 0.15
    shot "$shots/still_b.xwd" || continue
    rows_differ "$shots/still_a.xwd" "$shots/still_b.xwd" || break
    mv "$shots/still_b.xwd" "$shots/still_a.xwd"
    ((${EPOCHREALTIME/./} < give_up)) || fail "the screen did not settle"
  done
  cp "$shots/still_b.xwd" "$1"
  sleep "$settle_s"
}

# Shoots until rows 3 to 25 differ from the shot in $1.
await_change() {
  local give_up=$((${EPOCHREALTIME/./} + 10000000))
  while :; do
    if shot "$shots/now.xwd" && rows_differ "$1" "$shots/now.xwd"; then return; fi
    alive || fail "the game ended early"
    ((${EPOCHREALTIME/./} < give_up)) || fail "the screen did not change"
    sleep 0.02
  done
}

# Moves the window to (0,0), as a window manager might have placed it, so that shots show it whole, and
# gives it the keyboard.
place_window() {
  local h
  send "windowmove --sync $win 0 0"
  send "windowfocus $win"
  while :; do
    if shot "$shots/placed.xwd"; then
      read -ra h <<<"$(od -A n -t u4 --endian=big -N 24 -v "$shots/placed.xwd" | tr '\n' ' ')"
      ((h[4] == 640 && h[5] == 400)) && break
    fi
    alive || fail "the program ended early"
    sleep 0.01
  done
  geometry=""
  read_geometry "$shots/placed.xwd"
}

# Fails unless the screen in shot $1, read back as text, has a row that matches the pattern $2: the
# figures are only worth something for the screen they were meant for.
screens_checked=0
expect_screen() {
  [[ -x "$screen_text" ]] || return 0
  local rows
  rows=$("$screen_text" "$1") || fail "cannot read the screen in $1"
  grep -qE "$2" <<<"$rows" || fail "$(basename "$1" .xwd): not the screen expected (no row like '$2'):
$rows"
  screens_checked=$((screens_checked + 1))
}

press() { send "key $1"; }

# A key, then the screen it leads to, kept in $2.
press_then_settle() {
  shot "$shots/before.xwd"
  press "$1"
  await_change "$shots/before.xwd"
  await_still "$2"
}

# A command typed at the prompt and entered, then the screen it leads to, kept in $2.
command_then_settle() {
  send "type --delay 100 $1"
  await_still "$shots/typed.xwd"
  press Return
  await_change "$shots/typed.xwd"
  await_still "$2"
}

# CPU time over the measuring window, in % of one core: the program's into `cpu`, and the X server's,
# which does the program's drawing on the screen, into `x_cpu`.
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  read -ra stat <<<"${stat##*) }"
  echo $((stat[11] + stat[12]))  # utime and stime
}
percent_of_core() {
  awk -v d="$1" -v hz="$(getconf CLK_TCK)" -v us="$2" 'BEGIN { printf "%.2f", 100 * d / hz / (us / 1e6) }'
}
measure_cpu() {
  local ticks0 ticks1 x0 x1 t0 t1
  ticks0=$(cpu_ticks "$pid")
  x0=$(cpu_ticks "$xvfb_pid")
  t0=$(now_us)
  sleep "$cpu_window_s"
  ticks1=$(cpu_ticks "$pid")
  x1=$(cpu_ticks "$xvfb_pid")
  t1=$(now_us)
  alive || fail "the program ended while its CPU time was measured"
  cpu=$(percent_of_core $((ticks1 - ticks0)) $((t1 - t0)))
  x_cpu=$(percent_of_core $((x1 - x0)) $((t1 - t0)))
}

peak_rss_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"; }

# $1 keys at the focused window, a letter and Backspace in turn, each after a pause of random length so
# that keys fall at every phase of the program's frames; one sample a line, in ms, into $2 (NAME.txt),
# and the width of the span it was taken from into NAME_span.txt.
key_to_screen() {
  local i key sent lower upper
  for ((i = 0; i < $1; i++)); do
    ((i % 2)) && key=BackSpace || key=a
    sleep "0.$((100 + RANDOM % 100))"
    until ask_probe "arm $win 3 25" && [[ "$reply" == ready ]]; do sleep 0.01; done
    # The probe is looking already when the key leaves, so that no time passes unwatched after it.
    tell_probe "change 2000"
    sent=${EPOCHREALTIME/./}
    send "key --delay 0 $key"
    probe_answer
    if [[ "$reply" == timeout ]]; then
      echo "run.sh: no change on screen 2 s after a key" >&2
      echo "$(us_to_ms 2000000)" >>"$2"
      continue
    fi
    read -r lower upper <<<"$reply"
    span_middle "$lower" "$upper" "$sent"
    echo "$(us_to_ms "$middle_us")" >>"$2"
    echo "$(us_to_ms "$span_us" 2)" >>"${2%.txt}_span.txt"
  done
}

# --- Figures and the table ----------------------------------------------------------------------------
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }
largest() { sort -g "$1" | tail -n 1; }
percentile95() { sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR) { i = int(NR * 0.95); if (i < NR * 0.95) i++; printf "%.1f", v[i] } }'; }
kib_to_mib() { awk -v k="$1" 'BEGIN { if (k != "") printf "%.1f", k / 1024 }'; }

# A figure of a Google Benchmark CSV: column $3 of benchmark $2, times $4 when given.
bench_figure() {
  awk -F, -v name="$2" -v column="$3" -v scale="${4:-1}" '
    /^name,/ { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); at[$i] = i }; next }
    { gsub(/"/, "", $1) }
    $1 == name && (column in at) { printf "%.2f", $(at[column]) * scale }' "$1"
}

under() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v != "" && v + 0 < limit + 0) ? "met" : "MISSED" }'; }
within_ratio() {
  awk -v a="$1" -v b="$2" -v r="$3" 'BEGIN { print (a != "" && b > 0 && a <= r * b) ? "met" : "MISSED" }'
}

row_format='| %-44s | %10s | %10s | %7s | %-22s | %-6s |\n'
table_head() {
  printf "$row_format" figure game floor ratio target result
  printf "$row_format" "$(printf '%.0s-' {1..44})" ---------- ---------- ------- ---------------------- ------
}
# name, game's figure, floor's figure, unit, target, result
table_row() {
  local ratio
  ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { if (a != "" && b != "" && b > 0) printf "%.2fx", a / b; else print "-" }')
  printf "$row_format" "$1" "${2:--} ${2:+$4}" "${3:--}${3:+ $4}" "$ratio" "$5" "$6"
}
# name, game's %, floor's %, limit in %: waiting rows (limit 1) also stay within 0.5 points of the floor.
cpu_row() {
  local target result
  if [[ "$4" == 1 ]]; then
    target="< 1%, <= floor + 0.5"
    result=$(awk -v g="$2" -v f="$3" 'BEGIN { print (g < 1 && g <= f + 0.5) ? "met" : "MISSED" }')
  else
    target="< $4%"
    result=$(under "$2" "$4")
  fi
  table_row "$1" "$2" "$3" % "$target" "$result"
}

# --- Build --------------------------------------------------------------------------------------------
bash "$repo/scripts/install-deps.sh"
echo "=== building release into $build"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=(gloomhallows gloom_floor gloom_bench gloom_probe)
# The screen reader is there where the real-window suite's decoder is.
cmake --build "$build" --target help | grep -w gloom_screen_text >/dev/null && targets+=(gloom_screen_text)
[[ -n "$soak_events" ]] && targets+=(soak_tests)
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
screen_text=$build/bench/gloom_screen_text
if [[ -n "$soak_events" && ! -x /usr/bin/time ]]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time
fi
game_bin=$build/app/gloomhallows
floor_bin=$build/bench/gloom_floor
probe_bin=$build/bench/gloom_probe
rm -rf "$out" && mkdir -p "$out"

# --- Micro-benchmarks ---------------------------------------------------------------------------------
echo "=== micro-benchmarks"
"$build/bench/gloom_bench" --benchmark_format=csv >"$out/bench.csv" 2>"$out/bench.log"
frame_build_us=$(bench_figure "$out/bench.csv" BM_BuildFrame real_time)
row_build_us=$(bench_figure "$out/bench.csv" BM_BuildFrameCountdownChanged real_time)
input_frame_us=$(bench_figure "$out/bench.csv" BM_CommandInputFrame per_frame 1e6)

# --- The X server -------------------------------------------------------------------------------------
trap stop_everything EXIT
start_xvfb
start_probe
start_xdotool

# --- Start times, the two programs in turn ------------------------------------------------------------
echo "=== starts: $start_count of each"
for ((i = 1; i <= start_count; i++)); do
  for who in floor game; do
    bin=${who}_bin
    launch "${!bin}"
    await_rows_lit
    echo "$start_ms" >>"$out/start_$who.txt"
    echo "$start_span_ms" >>"$out/start_${who}_span.txt"
    terminate
  done
done

# --- The floor ----------------------------------------------------------------------------------------
echo "=== floor"
launch "$floor_bin"
await_rows_lit
place_window
sleep "$settle_s"
measure_cpu
cpu_floor=$cpu
x_cpu_floor=$x_cpu
key_to_screen "$key_count" "$out/keys_floor.txt"
mem_floor_kb=$(peak_rss_kb)
terminate

# --- The game -----------------------------------------------------------------------------------------
echo "=== game"
launch "$game_bin"
await_rows_lit
place_window
await_still "$out/intro.xwd"
expect_screen "$out/intro.xwd" "^Well, it's that time of year again"
measure_cpu
cpu_intro=$cpu

prompt='^>$'  # the prompt with nothing typed after it
press_then_settle space "$out/input.xwd"
expect_screen "$out/input.xwd" "$prompt"
measure_cpu
cpu_input=$cpu
x_cpu_input=$x_cpu
key_to_screen "$key_count" "$out/keys_game.txt"

command_then_settle look "$out/look.xwd"
expect_screen "$out/look.xwd" '^PRESS ANY KEY\.\.\.$'
measure_cpu
cpu_look=$cpu
press_then_settle space "$out/after_look.xwd"
expect_screen "$out/after_look.xwd" "$prompt"

command_then_settle help "$out/help.xwd"
expect_screen "$out/help.xwd" '^HERE ARE SOME BASIC COMMANDS'
measure_cpu
cpu_help=$cpu
press space  # ends the pause
sleep 0.3
press_then_settle space "$out/after_help.xwd"
expect_screen "$out/after_help.xwd" "$prompt"

command_then_settle end "$out/end.xwd"
expect_screen "$out/end.xwd" '^Press any key to continue$'
measure_cpu
cpu_end=$cpu
mem_game_kb=$(peak_rss_kb)
press space
await_exit

# --- The soak -----------------------------------------------------------------------------------------
if [[ -n "$soak_events" ]]; then
  echo "=== soak: $soak_events key events"
  soak_log=$out/soak.txt
  GLOOM_SOAK_EVENTS=$soak_events /usr/bin/time -f '%e %M' -o "$out/soak_time.txt" \
    "$build/tests/soak_tests" >"$soak_log" 2>&1 && soak_result=passed || soak_result=FAILED
  read -r soak_seconds soak_rss_kb <"$out/soak_time.txt"
fi

# --- The table ----------------------------------------------------------------------------------------
start_game_ms=$(median "$out/start_game.txt")
start_floor_ms=$(median "$out/start_floor.txt")
echo
echo "Gloomhallows beside the floor (one run; Xvfb, $(nproc) cores; raw samples in $out)"
table_head
cpu_row "CPU waiting: introduction" "$cpu_intro" "$cpu_floor" 1
cpu_row "CPU waiting: LOOK screen" "$cpu_look" "$cpu_floor" 1
cpu_row "CPU waiting: help screen's pause" "$cpu_help" "$cpu_floor" 1
cpu_row "CPU waiting: end prompt" "$cpu_end" "$cpu_floor" 1
cpu_row "CPU command input, no key" "$cpu_input" "$cpu_floor" 3
table_row "X server CPU, command input (no target)" "$x_cpu_input" "$x_cpu_floor" % "" ""
table_row "key to screen, median" "$(median "$out/keys_game.txt")" "$(median "$out/keys_floor.txt")" ms "" ""
table_row "key to screen, 95th percentile" "$(percentile95 "$out/keys_game.txt")" \
  "$(percentile95 "$out/keys_floor.txt")" ms "< 70 ms" "$(under "$(percentile95 "$out/keys_game.txt")" 70)"
table_row "key to screen, sample resolution (largest)" "$(largest "$out/keys_game_span.txt")" \
  "$(largest "$out/keys_floor_span.txt")" ms "" ""
table_row "start to introduction (median of $start_count)" "$start_game_ms" "$start_floor_ms" ms \
  "<= 1.2 x floor" "$(within_ratio "$start_game_ms" "$start_floor_ms" 1.2)"
table_row "peak memory (VmHWM)" "$(kib_to_mib "$mem_game_kb")" "$(kib_to_mib "$mem_floor_kb")" MiB \
  "<= 1.2 x floor" "$(within_ratio "$mem_game_kb" "$mem_floor_kb" 1.2)"
table_row "frame build, 640x400 from page 0" "$frame_build_us" "" us "< 100 us" "$(under "$frame_build_us" 100)"
table_row "frame build, countdown row changed" "$row_build_us" "" us "" ""
table_row "command input frame, runtime only" "$input_frame_us" "" us "" ""
if [[ -n "$soak_events" ]]; then
  table_row "soak, $soak_events key events ($soak_result)" "$soak_seconds" "" s "" ""
  table_row "soak, peak memory" "$(kib_to_mib "$soak_rss_kb")" "" MiB "" ""
fi
echo
echo "The game ended with status $exit_status after its end prompt (0 expected);" \
  "$screens_checked of its screens were read back and found as expected."
