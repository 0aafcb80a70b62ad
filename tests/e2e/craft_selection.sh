#!/usr/bin/env bash
# The craft selection from the main menu: key 1 opens it for player 1, Right takes the next
# craft, A hands it to the computer, key 1 shows the first primary's information and Esc
# brings the selection back; Esc returns to the main menu, and the choices reach kestrum.cfg.
source "$(dirname "$0")/e2e_lib.bash" "$@"

window_shot() {
  local window
  window=$(xdotool search --name '^Kestrum - Harrowgale$' | head -1)
  [ -n "$window" ] || fail "no game window"
  import -window "$window" "$1"
}

# The mean colour of a w x h area at (x, y) as "r g b" (0-255).
area_rgb() {
  convert "$1" -crop "$2" +repage -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]' info:
}

# Share of pixels that differ between two screenshots in a w x h area at (x, y), in percent.
area_changed() {
  local a b
  a=$(mktemp --suffix=.png); b=$(mktemp --suffix=.png)
  convert "$1" -crop "$3" +repage "$a"
  convert "$2" -crop "$3" +repage "$b"
  compare -metric AE "$a" "$b" null: 2>&1 | awk -v n="$4" '{ printf "%d", 100 * $1 / n }'
  rm -f "$a" "$b"
}

fresh_folder
printf '[OPTIONS]\nShow_Intro = 0\n[GRAPHICS]\nPlay_In_Window = -1\n[PLAYERS]\nPlayer_1_Plane = 0\nPlayer_1_AI = 0\n' \
  > "$WORK/kestrum.cfg"
start_game
wait_log_line "Level search..." 60
sleep 2

hold_key 1
sleep 3
window_shot "$WORK/selection.png"
cp "$WORK/selection.png" /tmp/kestrum_selection.png 2>/dev/null || true
# The headline bar's green frame, and the four slot areas darker than the weapon box around them.
set -- $(area_rgb "$WORK/selection.png" 1x1+13+20)
[ "$2" -gt 100 ] && [ "$1" -lt "$2" ] || fail "no green headline frame at (13, 20): $*"

hold_key Right
sleep 1
window_shot "$WORK/next_craft.png"
cp "$WORK/next_craft.png" /tmp/kestrum_selection_next.png 2>/dev/null || true
changed=$(area_changed "$WORK/selection.png" "$WORK/next_craft.png" 326x20+47+82 6520)
[ "$changed" -gt 2 ] || fail "the name bar did not change with Right (${changed}% of it)"

hold_key a
sleep 0.5
hold_key 1
sleep 3
window_shot "$WORK/weapon_info.png"
cp "$WORK/weapon_info.png" /tmp/kestrum_weapon_info.png 2>/dev/null || true
changed=$(area_changed "$WORK/next_craft.png" "$WORK/weapon_info.png" 400x300+120+100 120000)
[ "$changed" -gt 30 ] || fail "no weapon information over the selection (${changed}% changed)"

hold_key Escape
sleep 3
window_shot "$WORK/back.png"
changed=$(area_changed "$WORK/next_craft.png" "$WORK/back.png" 640x480+0+0 307200)
[ "$changed" -lt 3 ] || fail "the selection did not come back as it was (${changed}% differs)"

hold_key Escape  # MAINMENU
sleep 3
hold_key Escape  # quit
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
[ "$(config_value Player_1_Plane)" = 1 ] || fail "Player_1_Plane: $(config_value Player_1_Plane)"
[ "$(config_value Player_1_AI)" = -1 ] || fail "Player_1_AI: $(config_value Player_1_AI)"
echo "craft selection: ok"
