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
}  // namespace

void UiFrame::Clear() {
  draws.clear();
  vertices.clear();
}

ScreenArea UiFrame::ChangedSince(const UiFrame& before) const {
  const ScreenArea whole = ScreenArea::Whole(width, height);
  if (width != before.width || height != before.height || draws.size() != before.draws.size()) return whole;
  for (size_t i = 0; i < draws.size(); ++i) {
    const UiDraw &a = draws[i], &b = before.draws[i];
    if (a.program != b.program || a.texture != b.texture || a.textureVersion != b.textureVersion ||
        a.count != b.count || a.first != b.first)
      return whole;
  }
  if (vertices.size() != before.vertices.size()) return whole;
  ScreenArea changed;
  for (size_t v = 0; v + 4 <= vertices.size(); v += 4) {
    if (std::memcmp(&vertices[v], &before.vertices[v], 4 * sizeof(UiVertex)) == 0) continue;
    changed.Add(QuadBox(&vertices[v], height).United(QuadBox(&before.vertices[v], height)).ClampedTo(width, height));
  }
  return changed;
}

}  // namespace kr
