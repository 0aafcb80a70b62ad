#!/usr/bin/env bash
# A hand-edited kestrum.cfg: sections not parted by blank lines, and values the game has to
# replace (a key code outside the key range, a weapon id the catalogue does not know, a
# Screenmode the menu does not offer). Each replacement is logged once; after the way out every
# key stands once in its own section, and a second start and way out leave the same bytes.
source "$(dirname "$0")/e2e_lib.bash" "$@"

fresh_folder
printf '[PLAYERS]\nPL1_Primary_1 = 1500\n[OPTIONS]\nShow_Intro = 0\nClouds = 0\n[GRAPHICS]\nScreenmode = 11\n[SOUND]\nMusic = 0\n[KEYBOARD]\npl1_key_l = 500\n' \
  > "$WORK/kestrum.cfg"

# "key section" for every key line, in file order.
key_sections() { awk '/^\[/ { s = substr($0, 2, length($0) - 2); next } /=/ { print $1, s }' "$WORK/kestrum.cfg"; }

run_to_menu_and_out() {
  start_game -w
  wait_log_line "Level search..." 60
  sleep 1
  leave_menu
  wait_game_exit 15
  [ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
}

run_to_menu_and_out
for line in "- pl1_key_l 500 is not known, taking 82" "- PL1_Primary_1 1500 is not known, taking 111" \
  "- Screenmode 11 is not known, taking 1"; do
  [ "$(grep -cxF -- "$line" "$WORK/kestrum.log")" = 1 ] || fail "\"$line\" not logged once"
done
[ "$(grep -c "is not known" "$WORK/kestrum.log")" = 3 ] || fail "other values logged as replaced"

doubled=$(key_sections | awk '{ print $1 }' | sort | uniq -d)
[ -z "$doubled" ] || fail "keys written twice: $doubled"
for pair in "Clouds OPTIONS" "Dud_Warheads OPTIONS" "Language OPTIONS" "Play_In_Window GRAPHICS" \
  "Frameskip GRAPHICS" "Music_Stereo SOUND" "Complex_Damage DAMAGE" "pl1_key_l KEYBOARD" "pl2_key_bp KEYBOARD" \
  "pl1_joy_l JOYSTICK" "PL1_Primary_1 PLAYERS" "Player_2_AI PLAYERS"; do
  key_sections | grep -qxF -- "$pair" || fail "not in its section: $pair"
done
[ "$(config_value Clouds)" = 0 ] || fail "Clouds saved as $(config_value Clouds)"
[ "$(config_value Play_In_Window)" = -1 ] || fail "Play_In_Window saved as $(config_value Play_In_Window)"
[ "$(config_value pl1_key_l)" = 82 ] || fail "pl1_key_l saved as $(config_value pl1_key_l)"
[ "$(config_value Screenmode)" = 1 ] || fail "Screenmode saved as $(config_value Screenmode)"
[ "$(config_value PL1_Primary_1)" = 111 ] || fail "PL1_Primary_1 saved as $(config_value PL1_Primary_1)"
cp "$WORK/kestrum.cfg" "$WORK/first.cfg"

run_to_menu_and_out
grep -q "is not known" "$WORK/kestrum.log" && fail "valid values logged as replaced"
cmp -s "$WORK/first.cfg" "$WORK/kestrum.cfg" || fail "the second save changed the file ($(wc -l < "$WORK/first.cfg") then $(wc -l < "$WORK/kestrum.cfg") lines)"
echo "hand-edited configuration: ok"
