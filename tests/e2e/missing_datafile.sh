#!/usr/bin/env bash
# Without sfx.dat the game shows the DATAFILE_ERROR box, logs "Datafile Error" and leaves
# through the one way out: status 0 and the configuration written. A full kestrum.cfg comes
# out holding every value it held before: the failed start saves nothing it never read.
source "$(dirname "$0")/e2e_lib.bash" "$@"

# A full kestrum.cfg as the game writes it, with weapons of the player's own choosing.
fresh_folder
printf '[PLAYERS]\nPlayer_1_Plane = 27\n\n[OPTIONS]\nShow_Intro = 0\n' > "$WORK/kestrum.cfg"
start_game -w
wait_log_line "Level search..." 60
sleep 1
hold_key Escape
wait_game_exit 20
sed -i 's/^PL1_Primary_1 = .*/PL1_Primary_1 = 105/; s/^PL1_Secondary_1 = .*/PL1_Secondary_1 = 303/' "$WORK/kestrum.cfg"
sed -i 's/^Gametime_Limit = .*/Gametime_Limit = 4/' "$WORK/kestrum.cfg"
before=$(cat "$WORK/kestrum.cfg")
[ -n "${KESTRUM_E2E_KEEP:-}" ] && cp "$WORK/kestrum.cfg" "$KESTRUM_E2E_KEEP/before.cfg"
rm -f "$WORK/sfx.dat" "$WORK/kestrum.log"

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
after=$(cat "$WORK/kestrum.cfg")
[ -n "${KESTRUM_E2E_KEEP:-}" ] && cp "$WORK/kestrum.cfg" "$KESTRUM_E2E_KEEP/after.cfg"
[ "$after" = "$before" ] || fail "kestrum.cfg changed: $(diff <(echo "$before") <(echo "$after") | tr '\n' ' ')"
[ "$(config_value PL1_Primary_1)" = 105 ] && [ "$(config_value PL1_Secondary_1)" = 303 ] ||
  fail "the saved weapons were lost"
echo "missing data file: ok"
