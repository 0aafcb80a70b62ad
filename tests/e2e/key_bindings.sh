#!/usr/bin/env bash
# From the main menu (1) the craft selection of player 1, its SET_KEYS (K) opens the keyboard
# binding box over the screen; the keys pressed there become player 1's keys, the box goes
# away again, and the keys reach kestrum.cfg when the program ends.
source "$(dirname "$0")/e2e_lib.bash" "$@"

window_shot() {
  local window
  window=$(xdotool search --name '^Kestrum - Harrowgale$' | head -1)
  [ -n "$window" ] || fail "no game window"
  import -window "$window" "$1"
}
# Mean brightness (0-255) of a w x h area of a screenshot at (x, y).
area_mean() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:int(255*mean)]' info:; }

fresh_folder
printf '[OPTIONS]\nShow_Intro = 0\n[GRAPHICS]\nPlay_In_Window = -1\n' > "$WORK/kestrum.cfg"
start_game
wait_log_line "Level search..." 60
sleep 2
hold_key 1
sleep 3
window_shot "$WORK/selection.png"
hold_key k
sleep 1
window_shot "$WORK/keyboard_box.png"
# Four actions, then Esc keeps the other seven.
for k in a s d f; do
  hold_key "$k"
  sleep 0.3
done
window_shot "$WORK/keyboard_labels.png"
hold_key Escape
sleep 1
window_shot "$WORK/after.png"
if [ -n "${KESTRUM_E2E_KEEP:-}" ]; then cp "$WORK"/*.png "$KESTRUM_E2E_KEEP"/; fi
# The box stood out from the selection screen, and the screen came back as it was.
box=$(area_mean "$WORK/keyboard_box.png" 300x200+170+150)
before=$(area_mean "$WORK/selection.png" 300x200+170+150)
after=$(area_mean "$WORK/after.png" 300x200+170+150)
[ "$box" != "$before" ] || fail "no binding box on the screen"
[ "$after" = "$before" ] || fail "the screen was not restored ($before, $after)"
game_running || fail "the game ended in the binding box"
hold_key Escape  # MAINMENU of the selection
sleep 2
hold_key Escape  # quit
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
cfg="$WORK/kestrum.cfg"
value() { sed -n "s/^$1 *= *//p" "$cfg" | tr -d '\r'; }
[ "$(value pl1_key_l)" = 1 ] || fail "left is $(value pl1_key_l), not A (1)"
[ "$(value pl1_key_r)" = 19 ] || fail "right is $(value pl1_key_r), not S (19)"
[ "$(value pl1_key_u)" = 4 ] || fail "up is $(value pl1_key_u), not D (4)"
[ "$(value pl1_key_d)" = 6 ] || fail "down is $(value pl1_key_d), not F (6)"
echo "key_bindings: ok"
