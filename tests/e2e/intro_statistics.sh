#!/usr/bin/env bash
# A first start plays the intro before the menu: its pictures and quotes come up on the
# screen; after a match the statistics screen shows a new title picture with the
# debriefing, and its Esc goes back to the menu.
source "$(dirname "$0")/e2e_lib.bash" "$@"

window_shot() {
  local window
  window=$(xdotool search --name '^Kestrum - Harrowgale$' | head -1)
  [ -n "$window" ] || fail "no game window"
  import -window "$window" "$1"
}
colours_in() { convert "$1" -format %k info:; }
# Mean brightness (0-255) of a w x h area of a screenshot at (x, y).
area_mean() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:int(255*mean)]' info:; }
title_searches() { grep -c '^Titleimage search...$' "$WORK/kestrum.log" || true; }

fresh_folder
printf '[GRAPHICS]\nPlay_In_Window = -1\n' > "$WORK/kestrum.cfg"
start_game
wait_log_line "Showing Intro." 60
# Tick 40 at 4 s: black until then.
sleep 1.5
window_shot "$WORK/intro_black.png"
[ "$(area_mean "$WORK/intro_black.png" 640x480+0+0)" -le 2 ] || fail "the intro does not start black"
# The second picture and the quotes stand from about 9 s to 15 s.
sleep 11
window_shot "$WORK/intro_quotes.png"
[ "$(colours_in "$WORK/intro_quotes.png")" -gt 20 ] || fail "no intro picture"
log_has "Level search..." && fail "the menu came before the intro ended"
wait_log_line "Level search..." 20
sleep 2
window_shot "$WORK/menu.png"

hold_key Return
wait_log_line "Preparing to start game." 60
sleep 2
press_key space
wait_log_line "Starting Game." 20
sleep 3
# Esc opens the pause dialog; its Enter ends the match.
hold_key Escape
sleep 1
hold_key Return
for ((i = 0; i < 100; i++)); do
  [ "$(title_searches)" -ge 2 ] && break
  game_running || fail "the game ended after the match"
  sleep 0.1
done
[ "$(title_searches)" -ge 2 ] || fail "no new title picture for the statistics"
sleep 3
window_shot "$WORK/statistics.png"
[ "$(grep -c '^Level search...$' "$WORK/kestrum.log")" -eq 1 ] || fail "the menu came back without the statistics"
[ "$(colours_in "$WORK/statistics.png")" -gt 50 ] || fail "the statistics screen is blank"
if [ -n "${KESTRUM_E2E_KEEP:-}" ]; then cp "$WORK"/*.png "$KESTRUM_E2E_KEEP"/; fi

hold_key Escape
for ((i = 0; i < 100; i++)); do
  [ "$(grep -c '^Level search...$' "$WORK/kestrum.log")" -ge 2 ] && break
  sleep 0.1
done
[ "$(grep -c '^Level search...$' "$WORK/kestrum.log")" -ge 2 ] || fail "Esc did not lead back to the menu"
sleep 1
hold_key Escape
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
expect_log_order "Showing Intro." "Level search..." "Starting Game." "Titleimage search..." "Level search..." "Exiting..."
echo "intro_statistics: ok"
