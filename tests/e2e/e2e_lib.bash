# Shared by the end-to-end scripts: the real program in a fresh folder under Xvfb, its log,
# its configuration file and its message boxes (the library shows them with xmessage).
# Source it with the game folder as $1, before anything else.
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
shift

if [ -z "${KESTRUM_E2E_UNDER_XVFB:-}" ]; then
  export KESTRUM_E2E_UNDER_XVFB=1
  # -a finds a free display; starting the search at a spread number keeps parallel runs apart.
  exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" bash "$0" "$GAME_DIR" "$@"
fi

WORK=$(mktemp -d /tmp/kestrum_e2e_XXXXXX)
GAME_PID=""

cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    for child in $(ps -o pid= --ppid "$GAME_PID" 2>/dev/null); do kill -9 "$child" 2>/dev/null || true; done
    kill -9 "$GAME_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$WORK/kestrum.log" ]; then
    echo "--- kestrum.log" >&2
    cat "$WORK/kestrum.log" >&2
  fi
  exit 1
}

# The folder the game runs from: every generated file linked in, but no kestrum.cfg or log.
# Names given as arguments are left out.
fresh_folder() {
  rm -rf "$WORK" && mkdir -p "$WORK"
  local entry name skip
  for entry in "$GAME_DIR"/*; do
    name=$(basename "$entry")
    case "$name" in kestrum.cfg | kestrum.log) continue ;; esac
    skip=0
    for left_out in "$@"; do [ "$name" = "$left_out" ] && skip=1; done
    [ $skip -eq 1 ] && continue
    ln -s "$entry" "$WORK/$name"
  done
}

# The game's terminal output goes to $GAME_OUT (a file in the game folder unless set).
start_game() {
  (cd "$WORK" && exec ./kestrum "$@" > "${GAME_OUT:-$WORK/game.out}" 2>&1) &
  GAME_PID=$!
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

# Waits for the game to end and sets GAME_STATUS to its exit status.
GAME_STATUS=""
wait_game_exit() {
  local timeout=${1:-20} i
  for ((i = 0; i < timeout * 10; i++)); do
    if ! game_running; then
      GAME_STATUS=0
      wait "$GAME_PID" || GAME_STATUS=$?
      GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "the game did not end within ${timeout}s"
}

log_has() { [ -f "$WORK/kestrum.log" ] && grep -qxF -- "$1" "$WORK/kestrum.log"; }

# The text of the message box the game shows now, if any (the library runs xmessage with it).
message_box_text() {
  local child args
  for child in $(ps -o pid= --ppid "$GAME_PID" 2>/dev/null); do
    args=$(ps -o args= -p "$child" 2>/dev/null || true)
    case "$args" in xmessage*) echo "${args#*-center }"; return 0 ;; esac
  done
  return 1
}

# Waits for a message box and prints its text; fails after the timeout.
wait_message_box() {
  local timeout=${1:-20} i text
  for ((i = 0; i < timeout * 10; i++)); do
    if text=$(message_box_text); then
      echo "$text"
      return 0
    fi
    game_running || fail "the game ended without a message box"
    sleep 0.1
  done
  fail "no message box within ${timeout}s"
}

# Presses OK in the message box.
close_message_box() {
  local i w
  for ((i = 0; i < 50; i++)); do
    w=$(xdotool search --name '^xmessage$' 2>/dev/null | head -1 || true)
    if [ -n "$w" ]; then
      xdotool key --window "$w" Return 2>/dev/null || true
      return 0
    fi
    sleep 0.1
  done
  fail "the message box has no window"
}

# Waits until the log holds the line; a message box meanwhile is a failure.
wait_log_line() {
  local line=$1 timeout=${2:-30} i text
  for ((i = 0; i < timeout * 10; i++)); do
    log_has "$line" && return 0
    if text=$(message_box_text); then
      close_message_box
      fail "message box \"$text\" while waiting for \"$line\""
    fi
    game_running || fail "the game ended before \"$line\""
    sleep 0.1
  done
  fail "\"$line\" not logged within ${timeout}s"
}

# A key press to the game window, as a player's.
press_key() {
  local w
  w=$(xdotool search --name '^Kestrum - Harrowgale$' 2>/dev/null | head -1 || true)
  xdotool mousemove 640 512 2>/dev/null || true
  xdotool key "$1" 2>/dev/null || true
  [ -n "$w" ] && xdotool key --window "$w" "$1" 2>/dev/null || true
}

# A key held down as long as a player's press: the menus act on keys that are down while a
# press is pending, which xdotool's instant press and release can slip between.
hold_key() {
  local w
  w=$(xdotool search --name '^Kestrum - Harrowgale$' 2>/dev/null | head -1 || true)
  [ -n "$w" ] && xdotool windowfocus "$w" 2>/dev/null || true
  xdotool keydown "$1" 2>/dev/null || true
  sleep 0.2
  xdotool keyup "$1" 2>/dev/null || true
}

# The box that says the settings cannot be saved shows within $1 seconds; it is closed.
expect_settings_box() {
  local text
  text=$(wait_message_box "$1")
  case "$text" in
    "kestrum.cfg cannot be written: the settings of this run are not saved."*) ;;
    *) fail "unexpected message box \"$text\"" ;;
  esac
  close_message_box
}

# Esc on the main menu, again while the menu may still be drawing its first display, until the
# program has gone, or with "box" until a message box shows.
leave_menu() {
  local i
  for ((i = 0; i < 10; i++)); do
    hold_key Escape
    sleep 1
    if [ "${1:-}" = box ]; then message_box_text > /dev/null && return 0; else game_running || return 0; fi
  done
}

# The match reads its keys from the key state once a tick: hold the key down for a while.
hold_match_key() {
  xdotool mousemove 320 240 2>/dev/null || true
  xdotool keydown "$1" 2>/dev/null || true
  sleep 0.5
  xdotool keyup "$1" 2>/dev/null || true
}

# The given lines appear in the log in this order (others may come between them).
expect_log_order() {
  local want=("$@") n=0 line
  while IFS= read -r line; do
    [ $n -lt ${#want[@]} ] && [ "$line" = "${want[$n]}" ] && n=$((n + 1))
  done < "$WORK/kestrum.log"
  [ $n -eq ${#want[@]} ] || fail "log line \"${want[$n]}\" missing or out of order"
}

# The sections of kestrum.cfg, in file order.
config_sections() { grep -E '^\[' "$WORK/kestrum.cfg" | tr -d '[]' | tr '\n' ' '; }

config_value() { sed -n "s/^$1 = //p" "$WORK/kestrum.cfg" | head -1; }

# A small file system of its own for the game folder, for the scripts that need one to fill
# or to make read-only. Mounting needs the right to; without it the script is skipped (77).
# Sets WORK to it (populated like fresh_folder) and GAME_OUT to a file outside it.
small_folder() {
  local size=$1 entry name
  SMALL=$(mktemp -d /tmp/kestrum_small_XXXXXX)
  OUT=$(mktemp -d /tmp/kestrum_out_XXXXXX)
  WORK_BEFORE=$WORK
  if ! mount -t tmpfs -o "size=$size" tmpfs "$SMALL" 2>/dev/null; then
    rmdir "$SMALL"
    rm -rf "$OUT"
    echo "skipped: no small file system can be mounted here"
    exit 77
  fi
  trap small_cleanup EXIT
  WORK=$SMALL
  GAME_OUT=$OUT/game.out
  for entry in "$GAME_DIR"/*; do
    name=$(basename "$entry")
    case "$name" in kestrum.cfg | kestrum.log) continue ;; esac
    ln -s "$entry" "$WORK/$name"
  done
}

small_cleanup() {
  set +e
  cleanup 2>/dev/null
  umount "$SMALL" 2>/dev/null || umount -l "$SMALL" 2>/dev/null
  rm -rf "$SMALL" "$OUT" "$WORK_BEFORE"
}
