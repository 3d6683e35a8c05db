#!/usr/bin/env bash
# The real program in a real window under Xvfb, worked with real mouse clicks (xdotool), checked
# on screenshots (ImageMagick). Screenshots stay in OUTDIR for people to look at.
#
#   run_e2e.sh PELKIN OUTDIR smoke   one window covering the whole display, running until killed
#   run_e2e.sh PELKIN OUTDIR walk    title, story, quiz answers, replay, story again, exit
set -uo pipefail
bin=$1
out=$2
mode=${3:-walk}
mkdir -p "$out"
rm -f "$out"/*.png

fail() { echo "e2e $mode: FAIL: $*" >&2; exit 1; }

# A display of our own, 800 by 600.
rm -f "$out/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$out/xvfb.log" 2>&1 3>"$out/display" &
xvfb=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$out/display")"

# A sanitizer build would count the window system's and font library's caches as leaks at exit;
# the unit tests check our own code for leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy "$bin" >"$out/pelkin.log" 2>&1 &
pelkin=$!
cleanup() {
  kill "$pelkin" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$pelkin" "$xvfb" 2>/dev/null
}
trap cleanup EXIT

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^pelkin$' 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  kill -0 "$pelkin" 2>/dev/null || fail "the program ended at start-up: $(cat "$out/pelkin.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"

shot() { import -window root "$out/$1.png" || fail "no screenshot $1"; }

# count NAME X Y W H COLOUR: pixels of the screenshot in the box near the colour.
count() {
  convert "$out/$1.png" -crop "$4x$5+$2+$3" +repage -alpha off -fuzz 12% -fill white -opaque "$6" \
    -fill black +opaque white -format "%[fx:round(mean*w*h)]" info:
}
# The screen may take a moment to show what a click asked for: take screenshots until it does.
expect_colour() {  # NAME WHAT X Y W H COLOUR MIN
  local n=0
  for _ in $(seq 40); do
    shot "$1"
    n=$(count "$1" "$3" "$4" "$5" "$6" "$7")
    [ "$n" -ge "$8" ] && { echo "  $1: $2 ($n pixels of $7)"; return 0; }
    sleep 0.25
  done
  fail "$1: $2: only $n pixels of $7 (wanted $8)"
}
expect_no_colour() {  # NAME WHAT X Y W H COLOUR
  local n=0
  for _ in $(seq 40); do
    shot "$1"
    n=$(count "$1" "$3" "$4" "$5" "$6" "$7")
    [ "$n" -le 2 ] && { echo "  $1: no $2"; return 0; }
    sleep 0.25
  done
  fail "$1: $2: $n pixels of $7 where none should be"
}
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep "${3:-0.4}"; }

# The first frame: wait until the subject line shows.
for _ in $(seq 50); do
  shot title
  [ "$(count title 16 24 337 73 "rgb(0,128,0)")" -ge 200 ] && break
  sleep 0.2
done
size=$(identify -format "%wx%h" "$out/title.png")
[ "$size" = "800x600" ] || fail "screenshot is $size"
geometry=$(xdotool getwindowgeometry "$window" | tr '\n' ' ')
echo "  window: $geometry"
echo "$geometry" | grep -q "Position: 0,0" || fail "window not at 0,0: $geometry"
echo "$geometry" | grep -q "Geometry: 800x600" || fail "window does not cover the display: $geometry"
expect_colour title "subject line" 16 24 337 73 "rgb(0,128,0)" 200
expect_colour title "title" 200 184 425 57 "rgb(192,0,0)" 400
expect_colour title "black background" 700 20 90 150 "rgb(0,0,0)" 13000

if [ "$mode" = smoke ]; then
  sleep 3
  kill -0 "$pelkin" 2>/dev/null || fail "the program did not stay running"
  # Without a display: one clear line and a non-zero status.
  if env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$bin" >"$out/nodisplay.log" 2>&1; then
    fail "the program ran without a display"
  fi
  grep -q "^pelkin: cannot open the display" "$out/nodisplay.log" || fail "no clear message without a display"
  readelf -p .pelkin.version "$bin" | grep -q "ProductName=Kerrin" || fail "no version information in the executable"
  echo "e2e smoke: 1 passed, 0 failed"
  exit 0
fi

# The story: each step's click, then its answer (and with it the next arrow) two seconds later.
story() {  # PREFIX
  expect_colour "$1_s0" "opening caption" 24 336 177 49 "rgb(255,224,192)" 60
  expect_colour "$1_s0" "first arrow" 186 490 62 46 "rgb(70,185,60)" 100
  click 216 512 0.3
  expect_colour "$1_s1a" "carp's answer" 584 368 177 49 "rgb(192,0,0)" 60
  click 143 289 0.3
  expect_colour "$1_s2a" "turtle's answer" 72 24 257 65 "rgb(0,192,192)" 60
  click 719 273 0.3
  expect_colour "$1_s3a" "mother frog's answer" 576 32 177 73 "rgb(0,192,0)" 60
  click 515 70 0.3
  expect_colour "$1_s4" "closing line" 336 8 177 49 "rgb(255,224,192)" 60
  click 339 94 0.3
  expect_colour "$1_quiz" "answer A box" 112 272 113 33 "rgb(0,0,255)" 1500
}

click 506 340 0.3
story story

# The quiz: each answer's box, closed with Return.
for answer in "a 168 288" "b 432 296" "c 672 296"; do
  set -- $answer
  click "$2" "$3" 0.3
  expect_colour "quiz_box_$1" "message box" 250 200 300 200 "rgb(240,240,240)" 2000
  xdotool key Return
  expect_no_colour "quiz_closed_$1" "message box" 300 250 200 100 "rgb(240,240,240)"
done

# Replay: the story from its opening state again, then the exit.
click 204 536 0.3
expect_no_colour replay_s0 "closing line" 336 8 177 49 "rgb(255,224,192)"
story replay
click 668 544 0
for _ in $(seq 150); do kill -0 "$pelkin" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pelkin" 2>/dev/null; then
  fail "the program did not end at the exit caption"
fi
wait "$pelkin"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$out/pelkin.log")"
echo "e2e walk: 1 passed, 0 failed"
