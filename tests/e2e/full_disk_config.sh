#!/usr/bin/env bash
# The game folder on a small file system that fills while the menu shows. On the way out the
# new kestrum.cfg does not fit: the player is told (message box and log line, on the terminal
# when the log cannot take it), the status is 0, and the old file stays byte for byte, with
# no temporary file beside it. With room again, the next way out writes the whole new file.
source "$(dirname "$0")/e2e_lib.bash" "$@"

small_folder 512k
{
  printf '[OPTIONS]\nShow_Intro = 0\nClouds = 0\n'
  # Hand-written notes: the file nearly fills its first block, the new one needs a second.
  for ((i = 0; i < 58; i++)); do printf '# note %02d: kept as the player wrote it, word for word ......\n' "$i"; done
} > "$WORK/kestrum.cfg"
cp "$WORK/kestrum.cfg" "$OUT/old.cfg"

said() { grep -qxF -- "$1" "$WORK/kestrum.log" "$GAME_OUT" 2>/dev/null; }

start_game -w
wait_log_line "Level search..." 60
sleep 1
dd if=/dev/zero of="$WORK/filler" bs=4096 2>/dev/null || true
leave_menu box
expect_settings_box 20
wait_game_exit 15
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
said "- kestrum.cfg cannot be written: the settings are not saved" || fail "the failure was not logged"
said "Exiting..." || fail "\"Exiting...\" not logged"
cmp -s "$OUT/old.cfg" "$WORK/kestrum.cfg" || fail "kestrum.cfg changed: $(wc -c < "$WORK/kestrum.cfg") bytes"
[ ! -e "$WORK/kestrum.cfg.tmp" ] || fail "a temporary file was left"

rm -f "$WORK/filler"
start_game -w
wait_log_line "Level search..." 60
sleep 1
leave_menu
wait_game_exit 15
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS (second run)"
grep -q "cannot be written" "$WORK/kestrum.log" && fail "told with room on the disk"
[ "$(grep -c '^# note' "$WORK/kestrum.cfg")" = 58 ] || fail "the notes were not kept"
[ "$(config_value Clouds)" = 0 ] || fail "Clouds saved as $(config_value Clouds)"
[ "$(config_value pl2_joy_bp)" = " 0  0  0  0  0  0" ] || fail "the file ends before player 2's last binding"
[ "$(tail -c 1 "$WORK/kestrum.cfg" | od -An -c | tr -d ' ')" = '\n' ] || fail "the file ends in the middle of a line"
echo "full disk: ok"
