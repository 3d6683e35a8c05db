#!/usr/bin/env bash
# The whole program measured as a person runs it: the Release build in a real window under Xvfb,
# at 800 by 600 and at 3840 by 2160, worked with real mouse clicks (xdotool). It prints one table:
#   - start-up to the first presented frame, against a trivial SDL program that opens the same
#     kind of window and presents one frame, the two started in turn several times (median);
#   - the story scene's steady state: CPU of the program and of the X server, as % of one core,
#     from the run time of their threads over windows after a settle time (the median);
#   - peak RSS (VmHWM) through the title, the four story steps and the quiz with a message box.
#
#   whole_program.sh PELKIN TRIVIAL_WINDOW XWATCH [OUTDIR]
#
# OUTDIR (default: a temporary folder) keeps the logs and the first frames as timed (PNG) for
# people to look at. BENCH_SECONDS (20), BENCH_WINDOWS (3), BENCH_SETTLE (5) and BENCH_RUNS (11)
# change the CPU window and how many are taken, the settle time and the start-up runs. Exits
# non-zero only when a program fails to run.
set -uo pipefail
pelkin=$1
trivial=$2
xwatch=$3
out=${4:-$(mktemp -d)}
seconds=${BENCH_SECONDS:-20}
windows=${BENCH_WINDOWS:-3}
settle=${BENCH_SETTLE:-5}
runs=${BENCH_RUNS:-11}
sizes=(800x600 3840x2160)
mkdir -p "$out"
# Where the system allows it, the X server and the first frames run at a real-time priority, so
# that other work on the machine does not stretch the start-up times of either program. The walk
# has an X server of normal priority, as on a desktop: on this kind of virtual machine a real-time
# X server and the program it serves both show bursts of tens of milliseconds a second of extra
# CPU, which are not the program's own.
rt=()
chrt -r 10 true 2>/dev/null && rt=(chrt -r 10)

xvfb="" program=""
stop() {  # PID: ask it to end, then make sure it has
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() { stop "$program"; program=""; stop "$xvfb"; xvfb=""; }
trap cleanup EXIT
trap 'exit 1' INT TERM
die() { echo "whole_program: $*" >&2; [ -n "$program" ] && sed 's/^/  /' "$out/pelkin.log" >&2; exit 1; }

start_display() {  # WxH [PRIORITY...]
  local size=$1
  shift
  rm -f "$out/display"
  "$@" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 3>"$out/display" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  [ -s "$out/display" ] || die "Xvfb did not start at $size"
  export DISPLAY=":$(head -n1 "$out/display")"
}

# CPU time of a process in nanoseconds: the sum over its threads of the time they ran
# (/proc/PID/task/*/schedstat), counted to the nanosecond where /proc/PID/stat counts 10 ms ticks.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }
now() { date +%s.%N; }
share() {  # NS0 NS1 TIME0 TIME1: % of one core
  awk -v a="$1" -v b="$2" -v s="$3" -v e="$4" 'BEGIN {print 100 * (b - a) / 1e9 / (e - s)}'
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The program's screen, looked at from outside: wait until a box shows enough of a colour.
expect() {  # WHAT X Y W H RRGGBB MIN
  kill -0 "$program" 2>/dev/null || die "the program ended before showing $1"
  "$xwatch" wait "$2" "$3" "$4" "$5" "$6" "$7" 15 >/dev/null || die "no $1 on the screen ($DISPLAY)"
}
click() { xdotool mousemove "$1" "$2" sleep 0.15 click 1; }

# Pixels of a screenshot in a box near a colour.
count() {  # FILE X Y W H COLOUR
  convert "$1" -crop "$4x$5+$2+$3" +repage -alpha off -fuzz 12% -fill white -opaque "$6" \
    -fill black +opaque white -format "%[fx:round(mean*w*h)]" info:
}

# Start-up: the trivial program and pelkin in turn, each timed by the first damage that covers
# the whole display.
first_frames() {  # SIZE
  local t p
  : >"$out/trivial_$1.ms"
  : >"$out/pelkin_$1.ms"
  for i in $(seq "$runs"); do
    local shot_t=() shot_p=()
    [ "$i" -eq 1 ] && shot_t=(-s "$out/first_trivial_$1.ppm") && shot_p=(-s "$out/first_pelkin_$1.ppm")
    t=$("${rt[@]}" "$xwatch" first-frame "${shot_t[@]}" "$trivial" 2>>"$out/xwatch.log") ||
      die "the trivial program drew no frame: $(tail -n 3 "$out/xwatch.log")"
    p=$(SDL_AUDIODRIVER=dummy "${rt[@]}" "$xwatch" first-frame "${shot_p[@]}" "$pelkin" 2>>"$out/xwatch.log") ||
      die "pelkin drew no first frame: $(tail -n 3 "$out/xwatch.log")"
    echo "$t" >>"$out/trivial_$1.ms"
    echo "$p" >>"$out/pelkin_$1.ms"
  done
  for f in "$out"/first_*_"$1".ppm; do convert "$f" "${f%.ppm}.png" && rm -f "$f"; done
  # What was timed must be a whole frame: the title's subject line, the trivial program's blue.
  [ "$(count "$out/first_pelkin_$1.png" 16 24 337 73 "rgb(0,128,0)")" -ge 200 ] ||
    notes+=("pelkin's first frame at $1 does not show the title: see $out/first_pelkin_$1.png")
  [ "$(count "$out/first_trivial_$1.png" 0 0 100 100 "rgb(0,64,128)")" -ge 9000 ] ||
    notes+=("the trivial program's first frame at $1 is not its own: see $out/first_trivial_$1.png")
}

# The story scene's steady state, then on through the story and the quiz to a message box.
walk() {  # SIZE
  local w=${1%x*} h=${1#*x}
  SDL_AUDIODRIVER=dummy "$pelkin" >"$out/pelkin.log" 2>&1 &
  program=$!
  expect "title" 16 24 337 73 008000 200
  click 506 340
  expect "story scene" 24 336 177 49 ffe0c0 60
  sleep "$settle"
  # Consecutive windows, the median of each kind: one window can catch a burst of the machine's
  # own (this figure is a few milliseconds a second). They all end before the song does.
  local p0 x0 t0 p1 x1 t1 programs=() servers=()
  p0=$(cpu_ns "$program") x0=$(cpu_ns "$xvfb") t0=$(now)
  for _ in $(seq "$windows"); do
    sleep "$seconds"
    p1=$(cpu_ns "$program") x1=$(cpu_ns "$xvfb") t1=$(now)
    programs+=("$(share "$p0" "$p1" "$t0" "$t1")")
    servers+=("$(share "$x0" "$x1" "$t0" "$t1")")
    p0=$p1 x0=$x1 t0=$t1
  done
  cpu_program[$1]=$(printf "%s\n" "${programs[@]}" | median)
  cpu_x[$1]=$(printf "%s\n" "${servers[@]}" | median)
  cpu_windows[$1]=$(printf "%.2f " "${programs[@]}")
  expect "first arrow" 186 490 62 46 46b93c 100
  # Each click (x y), then what it shows: the box, its colour, how many pixels of it.
  local cx cy x y bw bh colour min what
  while read -r cx cy x y bw bh colour min what; do
    click "$cx" "$cy"
    expect "$what" "$x" "$y" "$bw" "$bh" "$colour" "$min"
  done <<EOF
216 512  584 368 177 49 c00000 60  carp's answer
143 289  72 24 257 65 00c0c0 60  turtle's answer
719 273  576 32 177 73 00c000 60  mother frog's answer
515 70  336 8 177 49 ffe0c0 60  closing line
339 94  112 272 113 33 0000ff 1500  quiz
168 288  $((w / 2 - 150)) $((h / 2 - 100)) 300 200 f0f0f0 2000  message box
EOF
  sleep 1
  rss[$1]=$(awk '/^VmHWM:/ {print $2 / 1024}' "/proc/$program/status")
  stop "$program"
  program=""
}

declare -A cpu_program cpu_x cpu_windows rss first_trivial first_pelkin
notes=()
load=$(cut -d' ' -f1-3 /proc/loadavg)
for size in "${sizes[@]}"; do
  echo "whole_program: $size ..." >&2
  start_display "$size" "${rt[@]}"
  first_frames "$size"
  first_trivial[$size]=$(median <"$out/trivial_$size.ms")
  first_pelkin[$size]=$(median <"$out/pelkin_$size.ms")
  stop "$xvfb"
  start_display "$size"
  walk "$size"
  stop "$xvfb"
  xvfb=""
done

a=${sizes[0]} b=${sizes[1]}
row() {  # LABEL FORMAT VALUE_A VALUE_B LAST
  printf "%-44s %12s %12s %12s\n" "$1" "$(printf "$2" "$3")" "$(printf "$2" "$4")" "$5"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (a > 0) ? "x %.2f" : "-", b / a}'; }
echo
echo "Whole program under Xvfb ($(basename "$pelkin"), Release; load average $load at the start)"
printf "%-44s %12s %12s %12s\n" "" "$a" "$b" "ratio, diff"
row "Story scene CPU, program (% of one core)" "%.2f" "${cpu_program[$a]}" "${cpu_program[$b]}" \
  "$(ratio "${cpu_program[$a]}" "${cpu_program[$b]}")"
row "Story scene CPU, X server (% of one core)" "%.2f" "${cpu_x[$a]}" "${cpu_x[$b]}" \
  "$(ratio "${cpu_x[$a]}" "${cpu_x[$b]}")"
row "Peak RSS, title to quiz message box (MB)" "%.1f" "${rss[$a]}" "${rss[$b]}" \
  "$(awk -v a="${rss[$a]}" -v b="${rss[$b]}" 'BEGIN {printf "%+.1f MB", b - a}')"
row "First frame, pelkin (ms, median of $runs)" "%.1f" "${first_pelkin[$a]}" "${first_pelkin[$b]}" ""
row "First frame, trivial SDL (ms, median of $runs)" "%.1f" "${first_trivial[$a]}" "${first_trivial[$b]}" ""
row "First frame, pelkin / trivial" "%s" "$(ratio "${first_trivial[$a]}" "${first_pelkin[$a]}")" \
  "$(ratio "${first_trivial[$b]}" "${first_pelkin[$b]}")" ""
echo "(CPU: median of ${windows} windows of ${seconds} s after ${settle} s in the story scene, the program's" \
  "${cpu_windows[$a]}at $a and ${cpu_windows[$b]}at $b; first frames timed at" \
  "$([ ${#rt[@]} -gt 0 ] && echo "real-time priority" || echo "normal priority"); the frames and logs in $out)"
for n in "${notes[@]}"; do echo "note: $n"; done
