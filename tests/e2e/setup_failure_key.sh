#!/usr/bin/env bash
# A match started with Enter from the main menu on a level that cannot be read: the set-up's
# message stays until a new key is pressed (the Enter still in the key buffer does not take it
# away), then the menu comes back. The log names the level and why it was not loaded.
source "$(dirname "$0")/e2e_lib.bash" "$@"

count_of() {
  local c
  c=$(grep -cxF -- "$1" "$WORK/kestrum.log" 2>/dev/null || true)
  echo "${c:-0}"
}

fresh_folder lvl
mkdir "$WORK/lvl"
for level in "$GAME_DIR"/lvl/*; do ln -s "$level" "$WORK/lvl/"; done
rm "$WORK/lvl/sea.lvl"
head -c 100100 /dev/zero > "$WORK/lvl/sea.lvl"  # the skipped block, then nothing a level holds
printf '[OPTIONS]\nShow_Intro = 0\nLandscape = ./lvl/sea.lvl\n' > "$WORK/kestrum.cfg"
start_game -w
wait_log_line "Level search..." 60
sleep 1
for ((i = 0; i < 10 && $(count_of "Saving Configuration.") == 0; i++)); do hold_key Return; sleep 1; done
[ "$(count_of "Saving Configuration.")" -ge 1 ] || fail "the set-up did not start"
sleep 2
[ "$(count_of "Level search...")" = 1 ] || fail "the failure message did not wait for a key"
log_has "Creating Players." && fail "the broken level was played"
log_has "- level './lvl/sea.lvl' could not be loaded: the file does not open (missing, or not a packed file)" ||
  fail "the log does not name the level and why"
press_key space
for ((i = 0; i < 50 && $(count_of "Level search...") < 2; i++)); do sleep 0.1; done
[ "$(count_of "Level search...")" = 2 ] || fail "the menu did not come back after the key"
sleep 1
for ((i = 0; i < 10 && $(count_of "Exiting...") == 0; i++)); do hold_key Escape; sleep 1; done
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
echo "set-up failure waits for a key: ok"
