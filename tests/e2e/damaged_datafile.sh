#!/usr/bin/env bash
# A cut data file shows the DATAFILE_ERROR box, logs it as damaged and "Datafile Error", and
# leaves through the one way out (status 0, kestrum.cfg written), like a missing one; the
# library's loader never sees it.
source "$(dirname "$0")/e2e_lib.bash" "$@"

for file in gfx.dat sprites.dat sfx.dat; do
  fresh_folder "$file"
  size=$(stat -L -c %s "$GAME_DIR/$file")
  head -c $((size * 2 / 3)) "$GAME_DIR/$file" > "$WORK/$file"
  start_game -w
  text=$(wait_message_box 30)
  case "$text" in
    "Kestrum : "* | "" | "<STRING_NOT_FOUND>"*) fail "$file: unexpected message box \"$text\"" ;;
  esac
  close_message_box
  wait_game_exit 15
  [ "$GAME_STATUS" = 0 ] || fail "$file: exit status $GAME_STATUS"
  grep -q "^- $file is damaged (" "$WORK/kestrum.log" || fail "$file: not logged as damaged"
  expect_log_order "Loading Datafiles." "Datafile Error" "Saving Configuration." "Exiting..."
  [ "$(tail -n 1 "$WORK/kestrum.log")" = "Exiting..." ] || fail "$file: the log does not end with Exiting..."
  log_has "Preparing GUI." && fail "$file: start-up went on past the damaged data file"
  [ -s "$WORK/kestrum.cfg" ] || fail "$file: kestrum.cfg not written"
  echo "cut $file: ok"
done
echo "damaged data files: ok"
