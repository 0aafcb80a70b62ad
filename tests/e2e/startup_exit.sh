#!/usr/bin/env bash
# A fresh start with the generated content: the start-up steps in their order, Esc in the main
# menu ends the program through the one way out, and kestrum.cfg is written with every section. A second
# start with "-w" keeps only its own log and saves windowed play.
source "$(dirname "$0")/e2e_lib.bash" "$@"

fresh_folder
start_game
wait_log_line "Level search..." 60
sleep 1
hold_key Escape
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
expect_log_order "Loading Configuration." "Setting Screenmode." "Loading Datafiles." "Preparing GUI." \
  "Setting Specs." "Creating Planelist." "Titleimage search..." "Music search..." "Level search..." \
  "Saving Configuration." "Exiting..."
[ "$(tail -n 1 "$WORK/kestrum.log")" = "Exiting..." ] || fail "the log does not end with Exiting..."
grep -q "Datafile Error\|Screenmode unavailable" "$WORK/kestrum.log" && fail "a start-up step failed"
[ "$(config_sections)" = "PLAYERS OPTIONS GRAPHICS SOUND DAMAGE KEYBOARD JOYSTICK " ] ||
  fail "kestrum.cfg sections: $(config_sections)"
colormode=$(config_value Colormode)
case "$colormode" in 15 | 16 | 24 | 32) ;; *) fail "the probed colour depth was not saved: '$colormode'" ;; esac
[ "$(config_value Landscape)" = "./lvl/sea.lvl" ] || fail "Landscape: $(config_value Landscape)"
[ "$(config_value pl1_key_l)" = 82 ] || fail "pl1_key_l: $(config_value pl1_key_l)"
password=$(sed -n 's/^KESTRUM_DATAFILE_PASSWORD:STRING=//p' "$GAME_DIR/../CMakeCache.txt" 2>/dev/null || true)
if grep -qF -- "${password:-KuPoMeX}" "$WORK/kestrum.cfg" "$WORK/kestrum.log"; then fail "the datafile password was stored"; fi

echo "- a line of the first run" >> "$WORK/kestrum.log"
start_game -w
for ((i = 0; i < 300; i++)); do log_has "- a line of the first run" || break; sleep 0.1; done
wait_log_line "Music search..." 60
[ "$(head -n 1 "$WORK/kestrum.log")" = "Loading Configuration." ] || fail "the log was not emptied"
log_has "- a line of the first run" && fail "the first run's lines are still in the log"

wait_log_line "Level search..." 60
sleep 1
hold_key Escape
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "second run: exit status $GAME_STATUS"
[ "$(config_value Play_In_Window)" = -1 ] || fail "Play_In_Window: $(config_value Play_In_Window)"
echo "start-up and exit: ok"
