#!/usr/bin/env bash
# A language file that is missing, empty or not a language file is told once at start-up, in
# one message box, and logged; the game then runs on to the menu without its texts. A file
# cut short is logged with the texts it gave, and that it ends early.
source "$(dirname "$0")/e2e_lib.bash" "$@"

# Starts with the given language file in place (made by the command given), passes the box
# when one is expected, and leaves from the menu.
run_with() {
  local language=$1 file=$2 box=$3
  shift 3
  fresh_folder "$file"
  printf '[OPTIONS]\nLanguage = %s\nShow_Intro = 0\n' "$language" > "$WORK/kestrum.cfg"
  "$@"
  start_game -w
  if [ -n "$box" ]; then
    text=$(wait_message_box 30)
    text=${text%"${text##*[! ]}"}  # the box's command line may end in blanks
    [ "$text" = "$box" ] || fail "$file: message box \"$text\""
    close_message_box
  fi
  wait_log_line "Level search..." 60
  sleep 1
  hold_key Escape
  wait_game_exit 20
  [ "$GAME_STATUS" = 0 ] || fail "$file: exit status $GAME_STATUS"
}

no_texts() { echo "The language file $1 is missing or damaged: the game's texts cannot be shown."; }
texts_read() { sed -n "s|^- ./$1: \([0-9]*\) texts read\(.*\)|\1\2|p" "$WORK/kestrum.log"; }

run_with 1 lang_eng.dat "$(no_texts lang_eng.dat)" true
log_has "- ./lang_eng.dat: cannot be read" || fail "the missing file was not logged"
expect_log_order "Loading Configuration." "- ./lang_eng.dat: cannot be read" "Setting Screenmode."

run_with 0 lang_ger.dat "$(no_texts lang_ger.dat)" eval 'head -c 4 "$GAME_DIR/lang_ger.dat" > "$WORK/lang_ger.dat"'
log_has "- ./lang_ger.dat: no texts in it" || fail "the empty file was not logged"

run_with 0 lang_ger.dat "$(no_texts lang_ger.dat)" eval 'echo "KEY_A, not a language file" > "$WORK/lang_ger.dat"'
log_has "- ./lang_ger.dat: cannot be read" || fail "the damaged file was not logged"

run_with 0 lang_ger.dat "" eval 'cp "$GAME_DIR/lang_ger.dat" "$WORK/lang_ger.dat"'
whole=$(texts_read lang_ger.dat)
case "$whole" in '' | *[!0-9]*) fail "the whole file's texts: \"$whole\"" ;; esac

size=$(stat -c %s "$GAME_DIR/lang_ger.dat")
run_with 0 lang_ger.dat "" eval 'head -c $((size / 2)) "$GAME_DIR/lang_ger.dat" > "$WORK/lang_ger.dat"'
cut=$(texts_read lang_ger.dat)
case "$cut" in *", the file ends early") ;; *) fail "the cut file: \"$cut\"" ;; esac
[ "${cut%%,*}" -gt 0 ] && [ "${cut%%,*}" -lt "$whole" ] || fail "the cut file gave ${cut%%,*} of $whole texts"
echo "language file: ok ($whole texts whole, ${cut%%,*} cut)"
