#!/usr/bin/env bash
# kestrum_export in a fresh game folder: both pages and one picture per exported entry (the
# 155 helicopters and planes, and the 116 weapons of the exported classes), status 0, and the
# game's configuration left alone; the same file names under any locale. Every failure ends
# with status 1 and a message naming the file: ./xml not a folder, a missing, empty or cut
# language file, a missing or damaged data file, writes that fail part-way (the old pages stay,
# no cut or temporary file is left).
source "$(dirname "$0")/e2e_lib.bash" "$@"
# The pages are ISO 8859-1: read them byte by byte.
export LC_ALL=C

# Runs the export; extra arguments are shell commands run before it in its subshell.
run_export() {
  EXPORT_STATUS=0
  (cd "$WORK" && for step in "$@"; do eval "$step"; done &&
    exec timeout 120 ./kestrum_export > "$WORK/export.out" 2> "$WORK/export.err") || EXPORT_STATUS=$?
}

# The picture file names a page refers to, one per entry, as a browser asks for them: the
# entities undone, and the ISO 8859-1 of the page as UTF-8 (a link's path is always UTF-8).
pictures_of() {
  sed -n "s|^.*<img align=right src=\"\./images/$2/\(.*\)\">\$|\1|p" "$WORK/xml/$1" |
    sed -e 's/&quot;/"/g' -e "s/&#39;/'/g" -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g' |
    iconv -f ISO-8859-1 -t UTF-8
}

check_pictures() {
  local page=$1 folder=$2 want=$3 count=0 name
  [ -s "$WORK/xml/$page" ] || fail "no $page"
  while IFS= read -r name; do
    [ -s "$WORK/xml/images/$folder/$name" ] || fail "$page names the missing picture $folder/$name"
    count=$((count + 1))
  done < <(pictures_of "$page" "$folder")
  [ $count -eq "$want" ] || fail "$page has $count entries, not $want"
}

# Every file under ./xml is a page or a whole JPEG (FF D8 first, FF D9 last); none temporary.
check_no_cut_files() {
  local file
  while IFS= read -r -d '' file; do
    case "$file" in
      */.*) fail "a temporary file is left: $file" ;;
      *.html) ;;
      *.jpg)
        [ "$(head -c 2 "$file" | od -An -tx1 | tr -d ' \n')" = ffd8 ] &&
          [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' \n')" = ffd9 ] || fail "a cut picture: $file" ;;
      *) fail "an unexpected file: $file" ;;
    esac
  done < <(find "$WORK/xml" -type f -print0)
}

# Status 1 and a message containing $1.
expect_failure() {
  [ "$EXPORT_STATUS" = 1 ] || fail "$2: the export ended with $EXPORT_STATUS, not 1: $(cat "$WORK/export.err")"
  grep -qF -- "kestrum_export: $1" "$WORK/export.err" || fail "$2: the message is \"$(cat "$WORK/export.err")\""
}

fresh_folder xml
run_export
[ "$EXPORT_STATUS" = 0 ] || fail "kestrum_export ended with $EXPORT_STATUS: $(cat "$WORK/export.err")"
grep -q "(155 aircraft)" "$WORK/export.out" || fail "unexpected output: $(cat "$WORK/export.out")"
grep -q "(116 weapons)" "$WORK/export.out" || fail "unexpected output: $(cat "$WORK/export.out")"
check_pictures aircraft.html planes 155
check_pictures weapons.html weapons 116
check_no_cut_files
[ -e "$WORK/kestrum.cfg" ] && fail "the export wrote kestrum.cfg"
# The weapon the page links as "\xdcberladungskanone.jpg" is on disk under its UTF-8 name.
[ -s "$WORK/xml/images/weapons/$(printf '\303\234')berladungskanone.jpg" ] || fail "no UTF-8 picture name"
(cd "$WORK/xml" && find . -type f | sort) > "$WORK/files.C"

# A second run, under a UTF-8 locale, replaces what the first wrote with the same file names.
run_export "export LC_ALL=C.UTF-8"
[ "$EXPORT_STATUS" = 0 ] || fail "the second run ended with $EXPORT_STATUS: $(cat "$WORK/export.err")"
check_pictures aircraft.html planes 155
check_pictures weapons.html weapons 116
(cd "$WORK/xml" && find . -type f | sort) > "$WORK/files.UTF-8"
cmp -s "$WORK/files.C" "$WORK/files.UTF-8" ||
  fail "file names differ by locale: $(diff "$WORK/files.C" "$WORK/files.UTF-8" | tr '\n' ' ')"

# Writes that fail after their files opened (no file may grow past 64 KB, the limit's signal
# ignored): the aircraft page fails part-way and stays as the last run left it.
cp "$WORK/xml/aircraft.html" "$WORK/aircraft.before"
cp "$WORK/xml/weapons.html" "$WORK/weapons.before"
run_export "trap '' XFSZ" "ulimit -f 64"
expect_failure "export failed: cannot write ./xml/aircraft.html (File too large)" "a file size limit"
cmp -s "$WORK/xml/aircraft.html" "$WORK/aircraft.before" || fail "a file size limit: the aircraft page changed"
cmp -s "$WORK/xml/weapons.html" "$WORK/weapons.before" || fail "a file size limit: the weapons page changed"
check_no_cut_files

# A picture that cannot be written, part-way through the page (a folder in its place).
first=$(pictures_of aircraft.html planes | head -1)
rm "$WORK/xml/images/planes/$first" && mkdir "$WORK/xml/images/planes/$first"
run_export
expect_failure "export failed: cannot save ./xml/images/planes/$first" "a picture not writable"
cmp -s "$WORK/xml/aircraft.html" "$WORK/aircraft.before" || fail "a picture not writable: the aircraft page changed"
rmdir "$WORK/xml/images/planes/$first"
check_no_cut_files

# Without all the texts of the language (German, as no kestrum.cfg says otherwise) the pages
# would be placeholders: nothing is written.
lang=$(readlink -f "$GAME_DIR/lang_ger.dat")
for case in missing empty cut; do
  fresh_folder xml lang_ger.dat
  case $case in
    empty) : > "$WORK/lang_ger.dat" ;;
    cut) head -c $(($(stat -c %s "$lang") / 2)) "$lang" > "$WORK/lang_ger.dat" ;;
  esac
  run_export
  expect_failure "lang_ger.dat " "a $case language file"
  if [ -e "$WORK/xml/aircraft.html" ]; then fail "a $case language file: an aircraft page was written"; fi
  if [ -n "$(find "$WORK/xml" -name '*.jpg' 2>/dev/null)" ]; then fail "a $case language file: pictures were written"; fi
done
grep -qF "lang_ger.dat is cut short or damaged: texts of the pages missing from it: " "$WORK/export.err" ||
  fail "a cut language file: $(cat "$WORK/export.err")"

# A missing or damaged data file is named, and only that one.
for case in "sprites.dat missing" "gfx.dat damaged"; do
  set -- $case
  fresh_folder xml "$1"
  want="$1 is missing"
  if [ "$2" = damaged ]; then
    head -c 5000 "$GAME_DIR/$1" > "$WORK/$1"
    want="$1 is damaged"
  fi
  run_export
  expect_failure "$want" "$case"
  for other in gfx.dat sprites.dat sfx.dat; do
    if [ "$other" != "$1" ] && grep -qF "$other" "$WORK/export.err"; then fail "$case: the message names $other too"; fi
  done
done

fresh_folder xml
echo "not a folder" > "$WORK/xml"
run_export
[ "$EXPORT_STATUS" = 1 ] || fail "with ./xml a file the export ended with $EXPORT_STATUS"
grep -q "kestrum_export: " "$WORK/export.err" || fail "no message on failure"
echo "export: ok"
