#!/usr/bin/env bash
# Peak resident size of the real game in a match at 1600 x 1200 x 32 under Xvfb: the program
# starts in a fresh folder with the generated content, a match is begun from the main menu,
# runs for a while, and the kernel's high-water mark of the process is printed in MB.
# Usage: bench/match_memory.sh [game folder] [seconds of match]   (default build/game, 20)
set -euo pipefail
GAME_DIR=$(realpath "${1:-build/game}")
SECONDS_IN_MATCH=${2:-20}
if [ -z "${MEMORY_UNDER_XVFB:-}" ]; then
  export MEMORY_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1600x1200x24" bash "$0" "$GAME_DIR" "$SECONDS_IN_MATCH"
fi
WORK=$(mktemp -d /tmp/kestrum_memory_XXXXXX)
trap 'rm -rf "$WORK"' EXIT
for entry in "$GAME_DIR"/*; do
  case "$(basename "$entry")" in kestrum.cfg | kestrum.log) continue ;; esac
  ln -s "$entry" "$WORK/$(basename "$entry")"
done
cat > "$WORK/kestrum.cfg" <<'EOF'
[OPTIONS]
Show_Intro = 0
[GRAPHICS]
Screenmode = 10
Colormode = 32
Play_In_Window = -1
EOF
(cd "$WORK" && exec ./kestrum > "$WORK/game.out" 2>&1) &
GAME_PID=$!
wait_line() {
  for ((i = 0; i < 600; i++)); do
    grep -qx "$1" "$WORK/kestrum.log" 2>/dev/null && return 0
    kill -0 "$GAME_PID" 2>/dev/null || { echo "the game ended early" >&2; exit 1; }
    sleep 0.1
  done
  echo "no '$1' in the log" >&2
  exit 1
}
key() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; }
wait_line "Level search..."
sleep 1
key Return
wait_line "Preparing to start game."
sleep 1
key space
wait_line "Starting Game."
sleep "$SECONDS_IN_MATCH"
peak_kb=$(awk '/^VmHWM/ {print $2}' "/proc/$GAME_PID/status")
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
echo "peak resident size in the match: $((peak_kb / 1024)) MB"
