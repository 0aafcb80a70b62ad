#!/usr/bin/env bash
# When kestrum.cfg cannot be written (here a folder stands in its place, which not even root
# can write as a file), the player hears it at start-up, once, in the log and in a message
# box; the way out does not say it again and the program still ends with status 0.
source "$(dirname "$0")/e2e_lib.bash" "$@"

fresh_folder
mkdir "$WORK/kestrum.cfg"
start_game -w
expect_settings_box 30
wait_log_line "Level search..." 60
sleep 1
hold_key Escape
wait_game_exit 15
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
expect_log_order "Loading Configuration." "- kestrum.cfg cannot be written: the settings are not saved" \
  "Setting Screenmode." "Saving Configuration." "Exiting..."
[ "$(grep -c "cannot be written" "$WORK/kestrum.log")" = 1 ] || fail "said more than once"
[ -d "$WORK/kestrum.cfg" ] || fail "kestrum.cfg changed"
echo "unwritable configuration: ok"
