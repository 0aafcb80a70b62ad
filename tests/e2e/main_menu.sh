#!/usr/bin/env bash
# The main menu after start-up: the title picture and the option panels on the screen, a
# check box clicked writes its option, Esc leaves through the quit button with the chosen
# level stored; a second start goes from Enter to a match.
source "$(dirname "$0")/e2e_lib.bash" "$@"

window_shot() {
  local window
  window=$(xdotool search --name '^Kestrum - Harrowgale$' | head -1)
  [ -n "$window" ] || fail "no game window"
  import -window "$window" "$1"
}

# Mean brightness (0-255) of a w x h area of a screenshot at (x, y).
area_mean() {
  convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:int(255*mean)]' info:
}

# A click held as long as a player's: the menu polls the button.
game_window() { xdotool search --name '^Kestrum - Harrowgale$' | head -1; }
click_at() {
  xdotool mousemove --window "$(game_window)" "$1" "$2" 2>/dev/null || true
  sleep 0.3
  xdotool mousedown 1; sleep 0.2; xdotool mouseup 1
}


fresh_folder
printf '[OPTIONS]\nShow_Intro = 0\nFuel = 0\nLandscape = lvl/coast.lvl\n[GRAPHICS]\nPlay_In_Window = -1\n' > "$WORK/kestrum.cfg"
start_game
wait_log_line "Level search..." 60
wait_log_line "- Found 'sea.lvl'" 10
sleep 3
window_shot "$WORK/menu.png"
cp "$WORK/menu.png" /tmp/kestrum_main_menu.png 2>/dev/null || true
log_has "Titleimage search..." || fail "no title picture search"
grep -q "^Using " "$WORK/kestrum.log" || fail "no title picture used"
# The options panels are translucent over the picture, the button frame is green.
[ "$(convert "$WORK/menu.png" -format '%w x %h' info:)" = "640 x 480" ] || fail "window size"
green=$(convert "$WORK/menu.png" -crop 1x1+13+343 +repage -format '%[fx:int(255*g)] %[fx:int(255*r)]' info:)
set -- $green
[ "$1" -gt 100 ] && [ "$2" -lt "$1" ] || fail "no green frame of the button panel at (13, 343): $green"

# FUEL check box at (470, 40): a click turns it on.
click_at 475 45
sleep 0.5
hold_key Escape
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
log_has "Exiting..." || fail "not left through the one way out"
[ "$(config_value Fuel)" = -1 ] || fail "Fuel after the click: $(config_value Fuel)"
[ "$(config_value Landscape)" = "./lvl/coast.lvl" ] || fail "Landscape: $(config_value Landscape)"

# Enter starts a match on the chosen level.
start_game
wait_log_line "Level search..." 60
sleep 2
hold_key Return
wait_log_line "Saving Configuration." 30
for ((i = 0; i < 300; i++)); do
  grep -q "Creating Players.\|LOADING_LEVEL_FAILED" "$WORK/kestrum.log" && break
  sleep 0.1
done
grep -q "Creating Players." "$WORK/kestrum.log" || fail "no match set-up after Enter"
echo "main menu: ok"
