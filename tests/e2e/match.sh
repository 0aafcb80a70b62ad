#!/usr/bin/env bash
# From the main menu (Enter) the program sets up a match on the chosen level: the first frame
# with the GET_READY box, a key starts the game, frames of the level are drawn while it runs,
# Esc opens the pause dialog, whose Enter ends the match, the statistics screen's Esc brings
# the menu back, whose Esc ends the program through the one way out.
source "$(dirname "$0")/e2e_lib.bash" "$@"


# How many colours a screenshot holds; a blank or single-colour screen has one or two.
colours_in() { convert "$1" -format %k info:; }

fresh_folder
start_game -w
wait_log_line "Level search..." 60
sleep 1
hold_match_key Return
wait_log_line "Preparing to start game." 60
sleep 2
window=$(xdotool search --name '^Kestrum - Harrowgale$' | head -1)
[ -n "$window" ] || fail "no game window"
import -window root "$WORK/get_ready.png"
log_has "Starting Game." && fail "the match started before a key was pressed"
press_key space
wait_log_line "Starting Game." 20
sleep 2
import -window root "$WORK/match1.png"
sleep 1
import -window root "$WORK/match2.png"
game_running || fail "the game ended during the match"
for shot in get_ready match1 match2; do
  n=$(colours_in "$WORK/$shot.png")
  [ "$n" -gt 50 ] || fail "$shot.png holds only $n colours"
done
if [ -n "${KESTRUM_E2E_KEEP:-}" ]; then cp "$WORK"/*.png "$KESTRUM_E2E_KEEP"/; fi
hold_match_key Escape
sleep 1
[ "$(grep -c '^Level search...$' "$WORK/kestrum.log")" -ge 2 ] && fail "Esc ended the match without the dialog"
import -window root "$WORK/paused.png"
if [ -n "${KESTRUM_E2E_KEEP:-}" ]; then cp "$WORK/paused.png" "$KESTRUM_E2E_KEEP"/; fi
hold_match_key Return
# The statistics screen follows the match; its Esc leads back to the menu.
for ((i = 0; i < 200; i++)); do
  [ "$(grep -c '^Level search...$' "$WORK/kestrum.log")" -ge 2 ] && break
  game_running || break
  ((i % 20 == 19)) && hold_match_key Escape
  sleep 0.1
done
game_running && [ "$(grep -c '^Level search...$' "$WORK/kestrum.log")" -ge 2 ] || fail "the menu did not come back"
sleep 1
hold_match_key Escape
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
expect_log_order "Setting Specs." "Saving Configuration." "Creating Players." "Creating Objects." \
  "Preparing to start game." "Starting Game." "Exiting..."
[ "$(tail -n 1 "$WORK/kestrum.log")" = "Exiting..." ] || fail "the log does not end with Exiting..."
echo "match: ok"
