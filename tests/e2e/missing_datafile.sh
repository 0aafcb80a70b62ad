#!/usr/bin/env bash
# Without sfx.dat the game shows the DATAFILE_ERROR box, logs "Datafile Error" and leaves
# through the one way out: status 0 and the configuration written.
source "$(dirname "$0")/e2e_lib.bash" "$@"

fresh_folder sfx.dat
start_game -w
text=$(wait_message_box 30)
# The DATAFILE_ERROR text of the language file, not the banner and not a missing text.
case "$text" in
  "Kestrum : "* | "" | "<STRING_NOT_FOUND>"*) fail "unexpected message box \"$text\"" ;;
esac
close_message_box
wait_game_exit 15
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
expect_log_order "Loading Configuration." "Setting Screenmode." "Loading Datafiles." "Datafile Error" \
  "Saving Configuration." "Exiting..."
[ "$(tail -n 1 "$WORK/kestrum.log")" = "Exiting..." ] || fail "the log does not end with Exiting..."
log_has "Preparing GUI." && fail "start-up went on past the missing data file"
[ "$(config_sections)" = "PLAYERS OPTIONS GRAPHICS SOUND DAMAGE KEYBOARD JOYSTICK " ] ||
  fail "kestrum.cfg sections: $(config_sections)"
echo "missing data file: ok"
