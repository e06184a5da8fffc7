#include "platform/ui/draw/ImageDrawer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/draw/CanvasMapping.h"
#include "platform/ui/draw/IconPainter.h"

namespace kr {

namespace {

void DrawShape(UiBatch& ui, const UiImage& image, const PixelRect& r, const Color& color, const CanvasMapping& m) {
  if (!image.sprite.empty()) {
    if (IconPainter::Draw(ui, image.sprite, r, color)) return;
    // Once per name: a typo in a room file should be seen, not flood the log every frame.
    static std::set<std::string> warned;
    if (warned.insert(image.sprite).second)
      Log::Warning("UI: no icon named \"" + image.sprite + "\" (node " + image.GetNode()->name +
                   "); drawing its shape instead");
  }
  Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  float radius = std::min(r.width, r.height) * 0.5f;
  switch (image.shape) {
    case ImageShape::Rect: ui.DrawRect(r, color); break;
    case ImageShape::RoundedRect: ui.DrawRoundedRect(r, m.Length(image.cornerRadius), color); break;
    case ImageShape::Circle: ui.DrawCircle(centre, radius, color); break;
    case ImageShape::Ring: ui.DrawRing(centre, radius, std::min(radius, m.Length(image.ringThickness)), color); break;
  }
}

// One quarter turn of a radial fill, `share` (0..1] of it filled, from `start` towards `end`
// (unit axis directions on screen). Axis-aligned strips approximate the wedge.
void DrawQuarter(UiBatch& ui, const PixelRect& r, Vec2 start, Vec2 end, float share,
                 const std::function<void()>& shape) {
  Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  auto extent = [&](Vec2 axis) { return axis.x != 0.0f ? r.width * 0.5f : r.height * 0.5f; };
  float along = extent(start), across = extent(end);
  auto clipTo = [&](float a0, float a1, float b0, float b1) {
    Vec2 p = centre + start * a0 + end * b0, q = centre + start * a1 + end * b1;
    Vec2 lo = glm::min(p, q), hi = glm::max(p, q);
    ui.PushClipRect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    shape();
    ui.PopClipRect();
  };
  if (share >= 1.0f) {
    clipTo(0, along, 0, across);
    return;
  }
  // A point at distance a along `start` and b along `end` is filled while b < a·tan(angle).
  float angle = share * kPi * 0.5f;
  bool stripsAlongStart = angle <= kPi * 0.25f;
  float length = stripsAlongStart ? along : across;
  int strips = std::clamp(static_cast<int>(std::ceil(length / ImageDrawer::kRadialStripPixels)), 1, 256);
  float step = length / strips;
  for (int i = 0; i < strips; ++i) {
    float s0 = i * step, s1 = s0 + step, mid = (s0 + s1) * 0.5f;
    if (stripsAlongStart) {
      float b = std::min(across, mid * std::tan(angle));
      if (b > 0.0f) clipTo(s0, s1, 0, b);
    } else {
      float a = mid / std::tan(angle);
      if (a < along) clipTo(a, along, s0, s1);
    }
  }
}

}  // namespace

void ImageDrawer::Draw(UiBatch& ui, const UiImage& image, const PixelRect& r, const CanvasMapping& m) {
  Color color = image.GetDrawColor();
  float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (color.a <= 0.0f || fill <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
  auto shape = [&] { DrawShape(ui, image, r, color, m); };
  if (fill >= 1.0f) {
    shape();
    return;
  }
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      ui.PushClipRect({r.x, r.y, r.width * fill, r.height});
      shape();
      ui.PopClipRect();
      break;
    case FillMethod::Vertical:
      ui.PushClipRect({r.x, r.y + r.height * (1.0f - fill), r.width, r.height * fill});
      shape();
      ui.PopClipRect();
      break;
    case FillMethod::Radial360: {
      // Clockwise on screen (y down) from straight up: up, right, down, left.
      const Vec2 axes[5] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
      float turns = fill * 4.0f;
      for (int q = 0; q < 4 && turns > 0.0f; ++q, turns -= 1.0f)
        DrawQuarter(ui, r, axes[q], axes[q + 1], std::min(turns, 1.0f), shape);
      break;
    }
  }
}

}  // namespace kr
