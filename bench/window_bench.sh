#!/bin/bash
# The game in a real window on a virtual X display at 1280 x 720, once per quality level: how long after
# the process starts the first drawn frame is shown, frames a second, CPU per shown frame (every thread of
# the process, the GL driver's among them) and peak memory.
#   bench/window_bench.sh [BINARY [SCENE [SECONDS [QUALITIES]]]]
# defaults: build/release/kestrune Hole1_1 10 "0 1 2". Needs Xvfb. Use a quiet machine and several runs:
# the figures are for comparing, and only as good as the machine is idle.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/release/kestrune}
scene=${2:-Hole1_1}
seconds=${3:-10}
qualities=${4:-0 1 2}
command -v Xvfb >/dev/null || { echo "window_bench: Xvfb is not installed (apt-get install xvfb)" >&2; exit 2; }
[ -x "$bin" ] || { echo "window_bench: no game binary at $bin" >&2; exit 2; }

work=$(mktemp -d)
display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

for q in $qualities; do
  data=$work/q$q
  mkdir -p "$data"
  printf 'pref set-int Quality %s\nframes 1\n' "$q" > "$work/quality.scn"
  "$bin" --headless --data-dir "$data" --script "$work/quality.scn" >/dev/null 2>&1
  line=$(DISPLAY=$display "$bin" --data-dir "$data" --size 1280x720 --scene "$scene" --measure "$seconds" 2>/dev/null |
         grep '^measure:' || echo "measure: failed")
  echo "$scene quality $q ${line#measure: }"
done
