#!/usr/bin/env bash
# Values from outside that a player could not see working: a Language outside the table, a
# Frameskip far above the tick rate and a title picture that declares 8000 x 6000. The game
# takes the default language, keeps drawing the match and refuses the picture before decoding
# it; the stored Frameskip is left as it was.
source "$(dirname "$0")/e2e_lib.bash" "$@"

count_of() {
  local c
  c=$(grep -cxF -- "$1" "$WORK/kestrum.log" 2>/dev/null || true)
  echo "${c:-0}"
}

fresh_folder titles
mkdir "$WORK/titles"
# A JPEG frame header for 8000 x 6000 and nothing after it: small, but huge once decoded.
printf '\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xc0\x00\x11\x08\x17\x70\x1f\x40\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xd9' \
  > "$WORK/titles/huge.jpg"
printf '[OPTIONS]\nShow_Intro = 0\nLanguage = 7\n[GRAPHICS]\nFrameskip = 2147483647\n' > "$WORK/kestrum.cfg"
start_game -w
wait_log_line "Level search..." 60
log_has "- Language 7 is not known, taking 0" || fail "the unknown language was not logged"
log_has "- ./titles/huge.jpg is 8000 x 6000, larger than 4096 x 4096" || fail "the huge title was not refused"
log_has "error loading ./titles/huge.jpg" || fail "the refused title was not logged as not loaded"
rss=$(ps -o rss= -p "$GAME_PID" | tr -d ' ')
[ "$rss" -lt 400000 ] || fail "the menu holds ${rss} KB"

sleep 1
for ((i = 0; i < 10 && $(count_of "Saving Configuration.") == 0; i++)); do hold_match_key Return; sleep 1; done
wait_log_line "Preparing to start game." 60
sleep 2
for ((i = 0; i < 10 && $(count_of "Starting Game.") == 0; i++)); do press_key space; sleep 1; done
wait_log_line "Starting Game." 10
sleep 1
import -window root "$WORK/a.png"
sleep 1
import -window root "$WORK/b.png"
changed=$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 100 ] 2>/dev/null || fail "the screen did not change during the match ($changed pixels)"

# Pause, end the match, leave the statistics, quit from the menu.
for ((i = 0; i < 10 && $(count_of "Titleimage search...") < 2; i++)); do
  hold_match_key Escape
  sleep 0.5
  [ "$(count_of "Titleimage search...")" -ge 2 ] && break
  hold_match_key Return
  sleep 1
done
for ((i = 0; i < 10 && $(count_of "Level search...") < 2; i++)); do hold_match_key Escape; sleep 1; done
sleep 1
for ((i = 0; i < 10 && $(count_of "Exiting...") == 0; i++)); do hold_match_key Escape; sleep 1; done
wait_game_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
[ "$(config_value Frameskip)" = 2147483647 ] || fail "Frameskip saved as $(config_value Frameskip)"
[ "$(config_value Language)" = 0 ] || fail "Language saved as $(config_value Language)"
echo "bad values: ok"
