/*
 * Places a screen's elements by their anchors and reports the ones that reach off a screen shape
 * and the controls too small to touch. Check walks each canvas twice: TouchTargets works in the
 * single reference rect, while OnScreen carries one rect per screen shape down the tree. Both
 * walks get an element's rect from Place and hand it on as the parent rect of its children, so a
 * parent is placed before what it holds.
 */
#include "scenes/ui/ScreenLayout.h"

#include <array>
#include <cmath>
#include <iterator>

#include "platform/input/Input.h"
#include "scenes/schema/ObjectReader.h"

namespace screen {

namespace {

using schema::FormatNumber;

constexpr float kSlack = 0.5f;  // rounding in the files' numbers

struct Shape {
  const char* name;
  float width, height;  // pixels of a screen of that shape
};
// From the squarest tablet to the widest phone in landscape, and a phone held upright.
constexpr Shape kShapes[] = {
    {"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"20:9", 2400, 1080}, {"21:9", 2520, 1080}, {"upright 9:16", 1080, 1920}};
// Index i stands for the same shape in parents, rects and screens, because Frames has one slot per
// entry of kShapes.
constexpr size_t kShapeCount = std::size(kShapes);
using Frames = std::array<kr::Rect, kShapeCount>;

// The canvas in reference units on a screen of this shape, as a default canvas scales to it.
kr::Vec2 CanvasSize(const Shape& s) {
  const kr::Vec2 ref(kr::Input::kReferenceWidth, kr::Input::kReferenceHeight);
  const float logW = std::log2(s.width / ref.x), logH = std::log2(s.height / ref.y);
  // The two ratios are blended as logarithms: with a width ratio of 2 and a height ratio of 1, a
  // match of 0 gives scale 2, a match of 1 gives 1, and 0.5 gives about 1.41.
  const float scale = std::exp2(logW + (logH - logW) * kr::Input::kMatchWidthOrHeight);
  return kr::Vec2(s.width, s.height) / scale;
}

std::string Span(float lo, float hi) { return FormatNumber(lo) + ".." + FormatNumber(hi); }

class Checker {
 public:
  explicit Checker(schema::SchemaErrors& errors) : errors_(errors) {}

  // One report per element, for the first shape it does not fit.
  void OnScreen(const std::vector<ElementDesc>& list, const Frames& parents, const Frames& screens) {
    for (const ElementDesc& e : list) {
      // This skips the whole subtree, so the children of an offscreen element are not checked here
      // either.
      if (e.offscreen) continue;
      Frames rects;
      bool reported = false;
      for (size_t i = 0; i < kShapeCount; ++i) {
        const kr::Rect r = rects[i] = ScreenLayout::Place(e, parents[i]);
        const kr::Rect& screen = screens[i];
        const bool inside = r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= screen.width + kSlack &&
                            r.y + r.height <= screen.height + kSlack;
        if (inside || reported) continue;
        errors_.Add(e.jsonPath, std::string("reaches outside the ") + kShapes[i].name + " screen (x " +
                                    Span(r.x, r.x + r.width) + ", y " + Span(r.y, r.y + r.height) + " of " +
                                    Span(0, screen.width) + " × " + Span(0, screen.height) +
                                    "); anchor it to the edge it sits by, or mark it \"offscreen\"");
        reported = true;
      }
      if (!reported) OnScreen(e.children, rects, screens);  // its children would only repeat it
    }
  }

  void TouchTargets(const std::vector<ElementDesc>& list, const kr::Rect& parent) {
    for (const ElementDesc& e : list) {
      const kr::Rect r = ScreenLayout::Place(e, parent);
      // Elements marked offscreen are measured too, unlike in OnScreen. The slack lets a side of
      // 95.5 pass.
      if (e.control.kind != ControlKind::None &&
          (r.width < ScreenLayout::kMinTouchTarget - kSlack || r.height < ScreenLayout::kMinTouchTarget - kSlack))
        errors_.Add(e.control.jsonPath, "a touch target must be at least " + FormatNumber(ScreenLayout::kMinTouchTarget) +
                                            " × " + FormatNumber(ScreenLayout::kMinTouchTarget) +
                                            " reference units; this one is " + FormatNumber(r.width) + " × " +
                                            FormatNumber(r.height));
      TouchTargets(e.children, r);
    }
  }

 private:
  schema::SchemaErrors& errors_;
};

}  // namespace

// The size is added to the span between the anchors, so under a stretched anchor a size of -40
// leaves the element 40 smaller than that span. For a point anchor (1, 0) in a parent 1000 by 500
// at the origin, with pivot (1, 0), position (-20, 20) and size 200 by 100, the pivot lands at
// (980, 20) and the rect starts at (780, 20).
kr::Rect ScreenLayout::Place(const ElementDesc& e, const kr::Rect& parent) {
  const kr::Vec2 aMin = parent.min() + e.anchorMin * parent.size();
  const kr::Vec2 aMax = parent.min() + e.anchorMax * parent.size();
  const kr::Vec2 size = (aMax - aMin) + e.size;
  const kr::Vec2 pivotAt = aMin + (aMax - aMin) * e.pivot + e.position;
  return kr::Rect{pivotAt.x - size.x * e.pivot.x, pivotAt.y - size.y * e.pivot.y, size.x, size.y};
}

void ScreenLayout::Check(const ScreenDesc& screen, schema::SchemaErrors& errors) {
  Checker c(errors);
  const kr::Rect reference{0, 0, kr::Input::kReferenceWidth, kr::Input::kReferenceHeight};
  for (const CanvasDesc& canvas : screen.canvases) {
    c.TouchTargets(canvas.children, reference);
    Frames screens;
    for (size_t i = 0; i < kShapeCount; ++i) {
      const kr::Vec2 size = CanvasSize(kShapes[i]);
      screens[i] = kr::Rect{0, 0, size.x, size.y};
    }
    c.OnScreen(canvas.children, screens, screens);
  }
}

}  // namespace screen
