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
. "$(dirname "$0")/lib.sh"

start_display
start_pelkin "$out/pelkin.log"
wait_window "$out/pelkin.log"

# The first frame: wait until the subject line shows.
wait_title title
size=$(identify -format "%wx%h" "$out/title.png")
[ "$size" = "800x600" ] || fail "screenshot is $size"
geometry=$(xdotool getwindowgeometry "$window" | tr '\n' ' ')
echo "  window: $geometry"
echo "$geometry" | grep -q "Position: 0,0" || fail "window not at 0,0: $geometry"
echo "$geometry" | grep -q "Geometry: 800x600" || fail "window does not cover the display: $geometry"
expect_colour title "title" 200 184 425 57 "rgb(192,0,0)" 400
expect_colour title "black background" 700 20 90 150 "rgb(0,0,0)" 13000

if [ "$mode" = smoke ]; then
  sleep 3
  kill -0 "$pelkin" 2>/dev/null || fail "the program did not stay running"
  # Without a display: one clear line and a non-zero status.
  if env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" >"$out/nodisplay.log" 2>&1; then
    fail "the program ran without a display"
  fi
  grep -q "^pelkin: cannot open the display" "$out/nodisplay.log" || fail "no clear message without a display"
  expect_no_leaks "$out/nodisplay.log"
  # Without a CJK font: the face that lacks one and what to install, a non-zero status.
  printf '<?xml version="1.0"?>\n<fontconfig><dir>%s/no-fonts</dir></fontconfig>\n' "$out" >"$out/no-fonts.conf"
  start_pelkin "$out/nofonts.log" FONTCONFIG_FILE="$out/no-fonts.conf"
  wait_end 15 || fail "the program ran without a CJK font"
  [ "$status" -eq 1 ] || fail "without a CJK font: status $status"
  grep -q '^pelkin: no CJK font found for "仿宋_GB2312": install fonts-lxgw-wenkai' "$out/nofonts.log" ||
    fail "no clear message without a CJK font: $(cat "$out/nofonts.log")"
  expect_no_leaks "$out/nofonts.log"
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
wait_end 15 || fail "the program did not end at the exit caption"
expect_no_leaks "$out/pelkin.log"
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$out/pelkin.log")"
echo "e2e walk: 1 passed, 0 failed"
