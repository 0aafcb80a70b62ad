#!/usr/bin/env bash
# "-v" anywhere in an argument shows the version banner and ends at once: status 0, nothing
# logged, no configuration written; with or without a display.
source "$(dirname "$0")/e2e_lib.bash" "$@"

for arg in -v x-vw; do
  fresh_folder
  start_game "$arg"
  text=$(wait_message_box 20)
  case "$text" in
    "Kestrum : Version 1.1 build 3600"*) ;;
    *) fail "banner for $arg: \"$text\"" ;;
  esac
  close_message_box
  wait_game_exit 15
  [ "$GAME_STATUS" = 0 ] || fail "$arg: exit status $GAME_STATUS"
  [ ! -s "$WORK/kestrum.log" ] || fail "$arg: the log holds lines"
  [ ! -e "$WORK/kestrum.cfg" ] || fail "$arg: kestrum.cfg was written"
done
# Without a display the banner goes to standard output, with the same status; the game itself
# says it cannot run there, and ends before it reads or writes any settings.
fresh_folder
status=0
(cd "$WORK" && exec env -u DISPLAY ./kestrum -v < /dev/null > "$WORK/game.out" 2>&1) || status=$?
[ "$status" = 0 ] || fail "-v without a display: exit status $status"
[ "$(head -1 "$WORK/game.out")" = "Kestrum : Version 1.1 build 3600" ] || fail "-v without a display printed \"$(cat "$WORK/game.out")\""
[ ! -s "$WORK/kestrum.log" ] || fail "-v without a display: the log holds lines"
[ ! -e "$WORK/kestrum.cfg" ] || fail "-v without a display: kestrum.cfg was written"

fresh_folder
printf '[OPTIONS]\nLanguage = 1\n' > "$WORK/kestrum.cfg"
status=0
(cd "$WORK" && exec env -u DISPLAY ./kestrum < /dev/null > "$WORK/game.out" 2>&1) || status=$?
[ "$status" = 1 ] || fail "no display: exit status $status"
grep -q "finds no display" "$WORK/game.out" || fail "no display: printed \"$(cat "$WORK/game.out")\""
[ "$(cat "$WORK/kestrum.cfg")" = "$(printf '[OPTIONS]\nLanguage = 1')" ] || fail "no display: kestrum.cfg changed"
echo "version banner: ok"
