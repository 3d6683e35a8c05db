# Helpers of the end-to-end scripts: a display of our own, the real program on it, screenshots,
# colour counts and real clicks. The sourcing script sets `bin` (the program), `out` (a folder for
# screenshots and logs, which stay there for people to look at) and `mode` (for messages).

fail() { echo "e2e $mode: FAIL: $*" >&2; exit 1; }

# Processes to end when the script ends, however it ends.
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
}
trap cleanup EXIT
# forget PID: a process that has ended and been waited for.
forget() {
  local pid kept=()
  for pid in "${started[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  started=("${kept[@]}")
}

# start_display: an 800 by 600 X server of our own (pid in $xvfb), named in DISPLAY.
start_display() {
  rm -f "$out/display"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$out/xvfb.log" 2>&1 3>"$out/display" &
  xvfb=$!
  started+=("$xvfb")
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  [ -s "$out/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$out/display")"
}

# start_pelkin LOG [ENV_ARG...]: the program in the background (pid in $pelkin), its stdout and
# stderr in LOG, without sound (SDL_AUDIODRIVER=dummy) unless an argument for env(1) says
# otherwise (e.g. -u SDL_AUDIODRIVER, --default-signal=INT, NAME=VALUE).
# In a sanitizer build the program is leak-checked whenever it ends in order (the exit caption, a
# request to close, a signal that ends it). A test machine has no session bus: the address points
# nowhere, so that libdbus does not try to start one (it would lose the buffer it reads the failed
# attempt into).
start_pelkin() {
  local log=$1
  shift
  env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent SDL_AUDIODRIVER=dummy \
    env "$@" "$bin" >"$log" 2>&1 &
  pelkin=$!
  started+=("$pelkin")
}

# wait_window LOG: the program's visible window (id in $window).
wait_window() {
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^pelkin$' 2>/dev/null | head -n1)
    [ -n "$window" ] && return 0
    kill -0 "$pelkin" 2>/dev/null || fail "the program ended at start-up: $(cat "$1")"
    sleep 0.1
  done
  fail "no window appeared"
}

# wait_end SECONDS: waits for the program to end (status in $status); fails when it runs on.
wait_end() {
  for _ in $(seq $(($1 * 10))); do kill -0 "$pelkin" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pelkin" 2>/dev/null && return 1
  wait "$pelkin"
  status=$?
  forget "$pelkin"
  return 0
}

# expect_no_leaks LOG: the leak checker reported nothing at the program's end.
expect_no_leaks() {
  grep -q "LeakSanitizer" "$1" && fail "leaks at the end: $(cat "$1")"
  return 0
}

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

# The title screen's first frame: its green subject line.
wait_title() {  # NAME
  expect_colour "$1" "subject line" 16 24 337 73 "rgb(0,128,0)" 200
}
