#!/usr/bin/env bash
# The real program on a desktop as people use it, each case with a display of its own (Xvfb).
#
#   desktop_e2e.sh PELKIN OUTDIR desktop DESTROY   under a window manager (openbox) with a panel
#                                                  (tint2): no taskbar state, in front of the panel,
#                                                  real clicks, closed by the window manager
#   desktop_e2e.sh PELKIN OUTDIR signals DESTROY   HUP, TERM and INT end it with status 0; an INT
#                                                  ignored at start stays ignored; QUIT keeps its
#                                                  default
#   desktop_e2e.sh PELKIN OUTDIR display DESTROY   a quiet start without sound; one line of its own
#                                                  for a display that cannot be opened or is lost
#
# DESTROY is a small tool that destroys a window of another client.
set -uo pipefail
bin=$1
out=$2
mode=$3
destroy=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
. "$(dirname "$0")/lib.sh"

# As in a login session: a private runtime folder (without one, a failed look for a Wayland
# display prints a line of libwayland's own), and configuration and caches of our own.
export XDG_RUNTIME_DIR="$out/runtime" XDG_CONFIG_HOME="$out/config" XDG_CACHE_HOME="$out/cache" HOME="$out"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# expect_log LOG PATTERN: the log holds exactly one line, matching the pattern.
expect_log() {
  local lines
  lines=$(wc -l <"$1")
  [ "$lines" -eq 1 ] && grep -qE "$2" "$1" || fail "wanted one line like '$2', got $lines: $(cat "$1")"
  echo "    $(cat "$1")"
}

case "$mode" in
desktop)
  start_display
  openbox --sm-disable >"$out/openbox.log" 2>&1 &
  started+=($!)
  for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
  wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"
  # A magenta panel along the bottom edge, kept above ordinary windows.
  cat >"$out/tint2rc" <<'EOF'
rounded = 0
border_width = 0
background_color = #ff00ff 100
border_color = #000000 0
panel_items = T
panel_position = bottom center horizontal
panel_size = 100% 30
panel_margin = 0 0
panel_padding = 0 0 0
panel_background_id = 1
panel_layer = top
strut_policy = follow_size
taskbar_mode = single_desktop
EOF
  tint2 -c "$out/tint2rc" >"$out/tint2.log" 2>&1 &
  started+=($!)
  expect_colour desktop "the panel" 0 570 800 30 "rgb(255,0,255)" 20000

  start_pelkin "$out/pelkin.log"
  wait_window "$out/pelkin.log"
  wait_title title
  state=$(xprop -id "$window" _NET_WM_STATE)
  echo "  $state"
  for s in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_FULLSCREEN; do
    echo "$state" | grep -q "$s" || fail "the window has no $s"
  done
  geometry=$(xdotool getwindowgeometry "$window" | tr '\n' ' ')
  echo "$geometry" | grep -q "Position: 0,0" && echo "$geometry" | grep -q "Geometry: 800x600" ||
    fail "the window does not cover the display: $geometry"
  # The panel's strip shows the title screen's black, not the panel.
  expect_no_colour title_panel "panel" 0 570 800 30 "rgb(255,0,255)"
  expect_colour title_panel "black background where the panel is" 0 570 800 30 "rgb(0,0,0)" 20000

  click 506 340 0.3
  expect_colour story "opening caption" 24 336 177 49 "rgb(255,224,192)" 60
  expect_no_colour story_panel "panel" 0 570 800 30 "rgb(255,0,255)"

  wmctrl -i -c "$window" || fail "wmctrl cannot close the window"
  wait_end 15 || fail "the program did not end when the window manager closed it"
  expect_no_leaks "$out/pelkin.log"
  [ "$status" -eq 0 ] || fail "closed by the window manager, the program ended with status $status"
  [ -s "$out/pelkin.log" ] && fail "the program wrote: $(cat "$out/pelkin.log")"
  echo "  closed by the window manager: status 0"
  ;;

signals)
  start_display
  ulimit -c 0
  # signal, how it stood at start, the status wanted (running: still running 3 s later)
  cases=(
    "HUP default 0"
    "TERM default 0"
    "INT default 0"
    "INT ignore running"
    "QUIT default $((128 + 3))"
  )
  for c in "${cases[@]}"; do
    set -- $c
    log="$out/$1-$2.log"
    start_pelkin "$log" "--$2-signal=$1"
    wait_window "$log"
    wait_title "$1-$2"
    sent=$(date +%s%N)
    kill -s "$1" "$pelkin"
    if [ "$3" = running ]; then
      sleep 3
      kill -0 "$pelkin" 2>/dev/null || fail "SIG$1 ignored at start ended the program"
      kill -s TERM "$pelkin"
      wait_end 15 || fail "SIGTERM after an ignored SIG$1 did not end the program"
      expect_no_leaks "$log"
      [ "$status" -eq 0 ] || fail "SIGTERM after an ignored SIG$1: status $status"
      echo "  SIG$1 ignored at start: still running; then SIGTERM: status 0"
    else
      wait_end 15 || fail "SIG$1 did not end the program"
      expect_no_leaks "$log"
      [ "$status" -eq "$3" ] || fail "SIG$1: status $status, wanted $3: $(cat "$log")"
      echo "  SIG$1: status $status after $((($(date +%s%N) - sent) / 1000000)) ms"
    fi
    if [ "$1" != QUIT ] && [ -s "$log" ]; then fail "SIG$1: the program wrote: $(cat "$log")"; fi
  done
  ;;

display)
  start_display
  # A start as on a machine without a sound card: SDL looks for one, and nothing is printed.
  start_pelkin "$out/quiet.log" -u SDL_AUDIODRIVER
  wait_window "$out/quiet.log"
  wait_title quiet
  kill -s TERM "$pelkin"
  wait_end 15 || fail "SIGTERM did not end the program"
  expect_no_leaks "$out/quiet.log"
  [ "$status" -eq 0 ] || fail "SIGTERM: status $status"
  [ -s "$out/quiet.log" ] && fail "a quiet start wrote: $(cat "$out/quiet.log")"
  echo "  start and end without a sound card: nothing written"

  # A display no server answers on, and none at all.
  n=$(head -n1 "$out/display")
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  start_pelkin "$out/unreachable.log" DISPLAY=":$n"
  wait_end 15 || fail "the program ran on an unreachable display"
  [ "$status" -eq 1 ] || fail "unreachable display: status $status"
  expect_log "$out/unreachable.log" "^pelkin: cannot open the display \":$n\" named by DISPLAY\$"
  start_pelkin "$out/nodisplay.log" -u DISPLAY -u WAYLAND_DISPLAY
  wait_end 15 || fail "the program ran without a display"
  [ "$status" -eq 1 ] || fail "no display: status $status"
  expect_log "$out/nodisplay.log" "^pelkin: cannot open the display: .*DISPLAY is not set"

  # The window destroyed by another client, the program's connection killed, the server gone.
  for how in destroy kill server; do
    start_pelkin "$out/$how.log"
    wait_window "$out/$how.log"
    wait_title "$how"
    case "$how" in
    destroy) "$destroy" "$window" || fail "cannot destroy the window" ;;
    kill) xdotool windowkill "$window" || fail "cannot kill the window's client" ;;
    server) kill "$xvfb"; wait "$xvfb"; forget "$xvfb" ;;
    esac
    wait_end 15 || fail "$how: the program runs on"
    [ "$status" -eq 1 ] || fail "$how: status $status: $(cat "$out/$how.log")"
    case "$how" in
    destroy) expect_log "$out/$how.log" "^pelkin: the display $DISPLAY reported an error: Bad" ;;
    *) expect_log "$out/$how.log" "^pelkin: lost the connection to the display $DISPLAY\$" ;;
    esac
  done
  ;;

*)
  fail "no mode $mode"
  ;;
esac
echo "e2e $mode: 1 passed, 0 failed"
