#!/usr/bin/env bash
# A fresh start with the generated content: the start-up steps in their order, a match whose
# end (Esc) ends the program through the one way out, and kestrum.cfg is written with every
# section. A second start with "-w" keeps only its own log and saves windowed play.
source "$(dirname "$0")/e2e_lib.bash" "$@"

fresh_folder
start_game
wait_log_line "Preparing to start game." 60
sleep 1
press_key space
wait_log_line "Starting Game." 20
xdotool keydown Escape; sleep 0.5; xdotool keyup Escape
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
expect_log_order "Loading Configuration." "Setting Screenmode." "Loading Datafiles." "Preparing GUI." \
  "Setting Specs." "Creating Planelist." "Music search..." "Saving Configuration." "Exiting..."
[ "$(tail -n 1 "$WORK/kestrum.log")" = "Exiting..." ] || fail "the log does not end with Exiting..."
grep -q "Datafile Error\|Screenmode unavailable" "$WORK/kestrum.log" && fail "a start-up step failed"
[ "$(config_sections)" = "PLAYERS OPTIONS GRAPHICS SOUND DAMAGE KEYBOARD JOYSTICK " ] ||
  fail "kestrum.cfg sections: $(config_sections)"
colormode=$(config_value Colormode)
case "$colormode" in 15 | 16 | 24 | 32) ;; *) fail "the probed colour depth was not saved: '$colormode'" ;; esac
[ "$(config_value Landscape)" = "lvl/sea.lvl" ] || fail "Landscape: $(config_value Landscape)"
[ "$(config_value pl1_key_l)" = 82 ] || fail "pl1_key_l: $(config_value pl1_key_l)"
password=$(sed -n 's/^KESTRUM_DATAFILE_PASSWORD:STRING=//p' "$GAME_DIR/../CMakeCache.txt" 2>/dev/null || true)
if grep -qF -- "${password:-KuPoMeX}" "$WORK/kestrum.cfg" "$WORK/kestrum.log"; then fail "the datafile password was stored"; fi

echo "- a line of the first run" >> "$WORK/kestrum.log"
# A level that does not open: set-up darkens the screen, shows its error line and waits.
sed -i 's|^Landscape = .*|Landscape = lvl/none.lvl|' "$WORK/kestrum.cfg"
start_game -w
for ((i = 0; i < 300; i++)); do log_has "- a line of the first run" || break; sleep 0.1; done
wait_log_line "Music search..." 60
[ "$(head -n 1 "$WORK/kestrum.log")" = "Loading Configuration." ] || fail "the log was not emptied"
log_has "- a line of the first run" && fail "the first run's lines are still in the log"

# The start-up progress pixels at (1, 2), (3, 2) ... (25, 2), one per finished step, nothing
# between them: white, then dimmed with the rest of the screen by the failed set-up, which
# waits for its key. Nothing else has drawn there.
wait_log_line "Saving Configuration." 20
sleep 1
window=$(xdotool search --name '^Kestrum - Harrowgale$' | head -1)
[ -n "$window" ] || fail "no game window"
import -window "$window" "$WORK/startup.png"
row=$(convert "$WORK/startup.png" -crop 32x1+0+2 +repage txt:- | sed -n 's/^\([0-9]*\),0: .*\(#[0-9A-F]\{6\}\).*/\1 \2/p')
mark=$(echo "$row" | awk '$1 == 1 {print $2}')
[ -n "$mark" ] && [ "$mark" != "#000000" ] || fail "no progress pixel at (1, 2): $mark"
marks=$(echo "$row" | awk -v m="$mark" '$2 == m {printf "%s ", $1}')
expected=""
for ((x = 1; x <= 25; x += 2)); do
  case " $marks" in *" $x "*) expected="$expected$x " ;; *) break ;; esac
done
[ "$marks" = "$expected" ] || fail "progress pixels at x = $marks"
[ "$(echo "$marks" | wc -w)" -ge 6 ] || fail "only $(echo "$marks" | wc -w) progress pixels: $marks"
others=$(echo "$row" | awk -v m="$mark" '$2 != m && $2 != "#000000" {printf "%s ", $1}')
[ -z "$others" ] || fail "something else drawn beside the progress pixels at x = $others"
press_key Return
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "second run: exit status $GAME_STATUS"
[ "$(config_value Play_In_Window)" = -1 ] || fail "Play_In_Window: $(config_value Play_In_Window)"
echo "start-up and exit: ok"
