#!/usr/bin/env bash
# Draws the README's gallery: for every room in assets/rooms, the view from the tee and the overview, as
# docs/holes/<hole>_tee.png and <hole>_overview.png. Needs a release build (cmake --build --preset release);
# pngquant, when installed, makes the files smaller.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/kestrune
size=${GALLERY_SIZE:-640x360}
out=docs/holes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
read -r w h <<< "${size/x/ }"
for room in assets/rooms/*.json; do
  hole=$(basename "$room" .json)
  # A returning player's first look: the opening flight skipped with a tap, the ball on the tee.
  course=${hole#Hole}; course=${course%%_*}; number=${hole##*_}
  cat > "$work/$hole.scn" <<SCN
pref set-int Tutorialed 2
set GlobalDatas.play_mode freeplay
set GlobalDatas.select_course_number $course
set GlobalDatas.select_hole_number $number
scene $hole
wait 1
tap $((w / 2)) $((h / 2))
wait 2.5
screenshot $PWD/$out/${hole}_tee.png
call GameController.Overlook
wait 2.5
screenshot $PWD/$out/${hole}_overview.png
SCN
  "$game" --headless --render --size "$size" --data-dir "$work/data-$hole" --script "$work/$hole.scn" > "$work/$hole.log" 2>&1 ||
    { echo "gallery: $hole failed:"; cat "$work/$hole.log"; exit 1; }
  # Fewer colours keep the gallery small in the tree; without the tool the shots stay as drawn.
  if command -v pngquant > /dev/null; then
    pngquant --force --skip-if-larger --ext .png 256 "$out/${hole}_tee.png" "$out/${hole}_overview.png" || true
  fi
  echo "$hole: $out/${hole}_tee.png $out/${hole}_overview.png"
done

# The README's gallery rows, in the order of play, each named by its room.
rows="$work/rows.md"
: > "$rows"
for room in $(ls assets/rooms/*.json | sort -V); do
  hole=$(basename "$room" .json)
  name=$(grep -o '"name": *"[^"]*"' "$room" | head -1 | sed 's/.*: *"\(.*\)"/\1/')
  echo "| $hole | $name | ![$name from the tee]($out/${hole}_tee.png) | ![$name from above]($out/${hole}_overview.png) |" >> "$rows"
done
awk -v rows="$rows" '
  /<!-- gallery:end -->/ { while ((getline line < rows) > 0) print line; skip = 0 }
  !skip { print }
  /<!-- gallery:start -->/ { print "| Hole | Room | From the tee | From above |"; print "| --- | --- | --- | --- |"; skip = 1 }
' README.md > "$work/README.md" && cp "$work/README.md" README.md
echo "README.md: gallery of $(wc -l < "$rows") holes"
