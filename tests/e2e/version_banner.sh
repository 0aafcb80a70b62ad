#!/usr/bin/env bash
# "-v" anywhere in an argument shows the version banner and ends at once: status 0, nothing
# logged, no configuration written.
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
echo "version banner: ok"
