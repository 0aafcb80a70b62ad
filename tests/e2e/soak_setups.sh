#!/usr/bin/env bash
# Many match set-ups in one run of the game, each a whole round: the main menu's Enter, the
# set-up with its first frame and GET_READY box, a key, a moment of play, Esc, the pause
# dialog's end, the statistics screen's Esc, the menu again; at the end Esc ends the program.
# The animated pointer runs beside it all the while; no round may end the game. The game is
# started as a new player starts it (full screen; KESTRUM_SOAK_ARGS=-w for a window).
# KESTRUM_SOAK_SETUPS sets the number of rounds: CI runs 8, run it with 100 by hand.
source "$(dirname "$0")/e2e_lib.bash" "$@"

rounds=${KESTRUM_SOAK_SETUPS:-8}

count_of() {
  local c
  c=$(grep -cxF -- "$1" "$WORK/kestrum.log" 2>/dev/null || true)
  echo "${c:-0}"
}

# The game ended in round n: how (a crash shows as status 139).
game_gone() {
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  fail "the game ended in round $1, waiting for \"$2\" (exit status $status)"
}

# Waits until the log holds the line at least n times.
wait_count() {
  local line=$1 n=$2 timeout=${3:-30} i
  for ((i = 0; i < timeout * 20; i++)); do
    [ "$(count_of "$line")" -ge "$n" ] && return 0
    game_running || game_gone "$n" "$line"
    sleep 0.05
  done
  fail "\"$line\" not logged $n times within ${timeout}s"
}

# A key held as long as a player's press: the match reads Esc from the key state once a tick.
hold() {
  xdotool keydown "$1" 2>/dev/null || true
  sleep "${2:-0.15}"
  xdotool keyup "$1" 2>/dev/null || true
}

# Presses the key until the log holds the line n times. A press while a screen still fades in
# is dropped, so it is pressed again after `pause` tenths of a second.
press_until() {
  local key=$1 line=$2 n=$3 pause=${4:-8} tries i
  for ((tries = 0; tries < 20; tries++)); do
    hold "$key"
    for ((i = 0; i < pause * 2; i++)); do
      [ "$(count_of "$line")" -ge "$n" ] && return 0
      game_running || game_gone "$n" "$line"
      sleep 0.05
    done
  done
  fail "\"$line\" not logged $n times after 20 presses of $key"
}

fresh_folder
printf '[OPTIONS]\nShow_Intro = 0\n' > "$WORK/kestrum.cfg"  # no intro: the rounds start at once
start_game ${KESTRUM_SOAK_ARGS:-}
wait_count "Level search..." 1 60
window=$(xdotool search --name '^Kestrum - Harrowgale$' | head -1)
[ -n "$window" ] || fail "no game window"
xdotool windowfocus "$window" 2>/dev/null || true
# The pointer over the game, so that the library draws it all the while.
xdotool mousemove --window "$window" 320 240 2>/dev/null || true
started=$(date +%s)

for ((n = 1; n <= rounds; n++)); do
  sleep 0.3
  # The menu's Enter starts the set-up, which saves the configuration first.
  press_until Return "Saving Configuration." "$n"
  wait_count "Preparing to start game." "$n" 60
  sleep 0.2
  press_until space "Starting Game." "$n"
  sleep 0.5
  # Esc opens the pause dialog, whose Enter ends the match; the statistics screen then loads
  # the next title picture. (The dialog's Esc would continue the match: Esc and Enter alternate.)
  for ((i = 0; i < 8 && $(count_of "Titleimage search...") <= n; i++)); do
    hold Escape 0.3
    sleep 0.4
    [ "$(count_of "Titleimage search...")" -gt "$n" ] && break
    hold Return
    for ((k = 0; k < 40 && $(count_of "Titleimage search...") <= n; k++)); do sleep 0.05; done
  done
  wait_count "Titleimage search..." $((n + 1)) 20
  sleep 0.3
  # The statistics screen's Esc brings the menu back; pressed again only after a long wait,
  # since the menu's own Esc would end the game.
  press_until Escape "Level search..." $((n + 1)) 16
  echo "round $n of $rounds: ok ($(($(date +%s) - started)) s)"
done

sleep 0.5
press_until Escape "Exiting..." 1
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
[ "$(count_of "Starting Game.")" -eq "$rounds" ] || fail "$(count_of "Starting Game.") matches started, not $rounds"
[ "$(tail -n 1 "$WORK/kestrum.log")" = "Exiting..." ] || fail "the log does not end with Exiting..."
echo "soak of $rounds set-ups: ok in $(($(date +%s) - started)) s"
