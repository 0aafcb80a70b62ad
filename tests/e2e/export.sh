#!/usr/bin/env bash
# kestrum_export in a fresh game folder: both pages and one picture per exported entry (the
# 155 helicopters and planes, and the 116 weapons of the exported classes), status 0, and the
# game's configuration left alone. Where ./xml cannot be a folder it ends with status 1.
source "$(dirname "$0")/e2e_lib.bash" "$@"
# The pages are ISO 8859-1: read them byte by byte.
export LC_ALL=C

run_export() {
  EXPORT_STATUS=0
  (cd "$WORK" && timeout 120 ./kestrum_export > "$WORK/export.out" 2> "$WORK/export.err") || EXPORT_STATUS=$?
}

# The picture file names a page refers to, one per entry, unescaped.
pictures_of() {
  sed -n "s|^.*<img align=right src=\"\./images/$2/\(.*\)\">\$|\1|p" "$WORK/xml/$1" |
    sed -e 's/&quot;/"/g' -e "s/&#39;/'/g" -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g'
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

fresh_folder xml
run_export
[ "$EXPORT_STATUS" = 0 ] || fail "kestrum_export ended with $EXPORT_STATUS: $(cat "$WORK/export.err")"
grep -q "(155 aircraft)" "$WORK/export.out" || fail "unexpected output: $(cat "$WORK/export.out")"
grep -q "(116 weapons)" "$WORK/export.out" || fail "unexpected output: $(cat "$WORK/export.out")"
check_pictures aircraft.html planes 155
check_pictures weapons.html weapons 116
[ -e "$WORK/kestrum.cfg" ] && fail "the export wrote kestrum.cfg"

# A second run replaces what the first wrote.
run_export
[ "$EXPORT_STATUS" = 0 ] || fail "the second run ended with $EXPORT_STATUS: $(cat "$WORK/export.err")"
check_pictures aircraft.html planes 155

rm -rf "$WORK/xml" && echo "not a folder" > "$WORK/xml"
run_export
[ "$EXPORT_STATUS" = 1 ] || fail "with ./xml a file the export ended with $EXPORT_STATUS"
grep -q "kestrum_export: " "$WORK/export.err" || fail "no message on failure"
echo "export: ok"
