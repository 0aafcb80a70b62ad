#!/usr/bin/env bash
# A game folder that cannot be written: the game still plays. The player hears at start-up,
# once, that the settings of this run are not saved; kestrum.log cannot be made, so its lines
# reach the terminal instead; the way out says nothing more, ends with status 0 and leaves
# kestrum.cfg as it was.
source "$(dirname "$0")/e2e_lib.bash" "$@"

small_folder 512k
printf '[OPTIONS]\nShow_Intro = 0\n' > "$WORK/kestrum.cfg"
cp "$WORK/kestrum.cfg" "$OUT/old.cfg"
mount -o remount,ro "$SMALL" || fail "the folder cannot be made read-only"

on_terminal() { grep -qxF -- "$1" "$GAME_OUT" 2>/dev/null; }

start_game -w
expect_settings_box 30
for ((i = 0; i < 600; i++)); do
  on_terminal "Level search..." && break
  if text=$(message_box_text); then fail "a second message box: \"$text\""; fi
  game_running || fail "the game ended before the menu"
  sleep 0.1
done
on_terminal "Level search..." || fail "the menu's log line did not reach the terminal"
sleep 1
for ((i = 0; i < 100; i++)); do
  ((i % 10 == 0)) && hold_key Escape
  game_running || break
  if text=$(message_box_text); then fail "told again on the way out: \"$text\""; fi
  sleep 0.1
done
wait_game_exit 5
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
for line in "Loading Configuration." "- kestrum.cfg cannot be written: the settings are not saved" \
  "Setting Screenmode." "Saving Configuration." "Exiting..."; do
  on_terminal "$line" || fail "\"$line\" did not reach the terminal"
done
[ "$(grep -c "cannot be written" "$GAME_OUT")" = 1 ] || fail "said more than once"
[ ! -e "$WORK/kestrum.log" ] || fail "kestrum.log was made in a read-only folder"
cmp -s "$OUT/old.cfg" "$WORK/kestrum.cfg" || fail "kestrum.cfg changed"
echo "read-only folder: ok"
