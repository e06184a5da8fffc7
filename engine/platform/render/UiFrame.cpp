#include "platform/render/UiFrame.h"

#include <cmath>
#include <cstring>

namespace kr {

namespace {
// The pixels a quad can touch, a pixel wider for the edges' smoothing.
ScreenBox QuadBox(const UiVertex* q, int height) {
  float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, q[i].x);
    maxX = std::max(maxX, q[i].x);
    minY = std::min(minY, q[i].y);
    maxY = std::max(maxY, q[i].y);
  }
  auto down = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))); };
  auto up = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))); };
  return ScreenBox{down(minX), height - up(maxY), up(maxX), height - down(minY)}.Grown(1);
}
// A quad with what it is drawn with.
struct QuadRef {
  int program;
  const Texture* texture;
  uint64_t textureVersion;
  const UiVertex* corners;
  bool operator==(const QuadRef& o) const {
    return program == o.program && texture == o.texture && textureVersion == o.textureVersion &&
           std::memcmp(corners, o.corners, 4 * sizeof(UiVertex)) == 0;
  }
};

std::vector<QuadRef> Quads(const UiFrame& frame) {
  std::vector<QuadRef> quads;
  quads.reserve(frame.vertices.size() / 4);
  for (const UiDraw& d : frame.draws)
    for (size_t v = d.first; v + 4 <= d.first + d.count; v += 4)
      quads.push_back({d.program, d.texture, d.textureVersion, frame.vertices.data() + v});
  return quads;
}

// How far ahead a run of quads that came or went is looked for.
constexpr size_t kLookAhead = 32;
}  // namespace

void UiFrame::Clear() {
  draws.clear();
  vertices.clear();
}

ScreenArea UiFrame::ChangedSince(const UiFrame& before) const {
  if (width != before.width || height != before.height) return ScreenArea::Whole(width, height);
  // Quads are matched in order, in both frames, skipping the runs that came or went. A pixel outside
  // every unmatched quad is covered by the same quads, drawn in the same order and the same way, in both
  // frames; so it is the same, however the quads were split into draws.
  const std::vector<QuadRef> now = Quads(*this), old = Quads(before);
  ScreenArea changed;
  auto add = [&](const QuadRef& q) { changed.Add(QuadBox(q.corners, height).ClampedTo(width, height)); };
  size_t i = 0, j = 0;
  while (i < old.size() && j < now.size()) {
    if (old[i] == now[j]) {
      ++i, ++j;
      continue;
    }
    size_t came = 0, went = 0;
    for (size_t k = 1; k <= kLookAhead && !came && j + k < now.size(); ++k)
      if (old[i] == now[j + k]) came = k;
    for (size_t k = 1; k <= kLookAhead && !came && !went && i + k < old.size(); ++k)
      if (old[i + k] == now[j]) went = k;
    if (came) {
      for (; came; --came) add(now[j++]);
    } else if (went) {
      for (; went; --went) add(old[i++]);
    } else {
      add(old[i++]);
      add(now[j++]);
    }
  }
  for (; i < old.size(); ++i) add(old[i]);
  for (; j < now.size(); ++j) add(now[j]);
  return changed;
}

}  // namespace kr
