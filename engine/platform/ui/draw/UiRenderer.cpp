/*
 * Walks the node tree of each root canvas and sends its graphics to the batch. The overlay added
 * by Install calls DrawCanvases, which gives each canvas its own pixel mapping and a new
 * CanvasPass. DrawNode then recurses, parent first, keeping clip rectangles and the list of open
 * viewports balanced around each subtree. Default stick and caret drawing fits around the
 * children, so its place in the order matters.
 */
#include "platform/ui/draw/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/draw/CanvasMapping.h"
#include "platform/ui/draw/ImageDrawer.h"
#include "platform/ui/draw/TextDrawer.h"

namespace kr {

namespace {

// The overlay's handle; zero means not installed.
int gToken = 0;

constexpr float kCaretBlinkSeconds = 0.53f;
const Color kStickRing(1, 1, 1, 0.55f);
const Color kStickHandle(1, 1, 1, 0.9f);

bool HasOwnGraphic(const Node* n) {
  for (auto& c : n->GetComponents())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsEnabled() && !g->IsDestroying()) return true;
  return false;
}

// One walk over one canvas. It holds references only, so the batch and the mapping must outlive
// it.
class CanvasPass {
 public:
  CanvasPass(UiBatch& ui, const CanvasMapping& mapping) : ui_(ui), m_(mapping) {}

  void DrawNode(const Node* n) {
    if (!n->activeSelf() || n->IsDestroying()) return;
    // One look at the components says what this node needs.
    const ScrollRect* scroll = nullptr;
    const Joystick* stick = nullptr;
    const InputField* field = nullptr;
    bool ownGraphic = false;
    for (auto& owned : n->GetComponents()) {
      const Component* c = owned.get();
      if (!c->IsEnabled() || c->IsDestroying()) continue;
      // A fully faded group hides its whole subtree. Returning here is fine because no clip has
      // been pushed yet, so pushes and pops stay paired.
      if (auto* g = dynamic_cast<const CanvasGroup*>(c); g && g->alpha <= 0.0f) return;
      if (dynamic_cast<const Graphic*>(c)) ownGraphic = true;
      else if (auto* sr = dynamic_cast<const ScrollRect*>(c)) scroll = sr;
      else if (auto* j = dynamic_cast<const Joystick*>(c)) stick = j;
      else if (auto* f = dynamic_cast<const InputField*>(c)) field = f;
    }
    PixelRect rect = m_.ToPixels(RectTransform::FrameOf(n).World());
    // A scroll view clips its viewport's subtree, or its own when it has no viewport.
    bool clip = (scroll && !scroll->viewport) ||
                std::find(viewports_.begin(), viewports_.end(), n) != viewports_.end();
    if (clip) ui_.PushClipRect(rect);
    // Viewports are met further down the tree, so each scroll view leaves its viewport here for
    // DrawNode to find. Cutting the list back to this size afterwards ends the entry with its
    // subtree, nested scroll views included.
    size_t viewportsBefore = viewports_.size();
    if (scroll && scroll->viewport) viewports_.push_back(scroll->viewport->GetNode());

    // A second loop, because the clip must be in place before anything draws and is known only
    // once the components have been seen.
    if (ownGraphic)
      for (auto& owned : n->GetComponents()) {
        const Component* c = owned.get();
        if (!c->IsEnabled() || c->IsDestroying()) continue;
        if (auto* image = dynamic_cast<const UiImage*>(c)) ImageDrawer::Draw(ui_, *image, rect, m_);
        else if (auto* text = dynamic_cast<const Text*>(c)) TextDrawer::Draw(ui_, *text, rect, m_);
      }
    if (stick && !ownGraphic) DrawStickRing(n, rect);

    for (size_t i = 0; i < n->ChildCount(); ++i) DrawNode(n->GetChild(i));

    // After the children, so the dot lies on top of them, while the ring was drawn beneath them.
    if (stick) DrawStickHandle(*stick, n, rect);
    if (field && field->IsFocused()) DrawCaret(*field);
    viewports_.resize(viewportsBefore);
    if (clip) ui_.PopClipRect();
  }

 private:
  static Color Faded(const Color& c, const Node* n) { return Color(c.r, c.g, c.b, c.a * CanvasGroup::AlphaAt(n)); }

  void DrawStickRing(const Node* n, const PixelRect& r) {
    float radius = std::min(r.width, r.height) * 0.5f;
    Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // The line is 8% of the radius but at least two pixels: radius 100 gives 8, radius 20 gives 2
    // instead of 1.6.
    ui_.DrawRing(centre, radius, std::max(2.0f, radius * 0.08f), Faded(kStickRing, n));
  }

  // Drawn only when the stick's handle has no graphic of its own (or there is no handle node):
  // a dot where the handle is, so a held stick shows where it points.
  void DrawStickHandle(const Joystick& stick, const Node* n, const PixelRect& r) {
    const Node* handle = n->Find("Handle");
    // The handle set on the stick wins over a node found by name.
    if (stick.handle) handle = stick.handle->GetNode();
    if (handle && (!handle->IsActiveInHierarchy() || HasOwnGraphic(handle))) return;
    float radius = std::min(r.width, r.height) * 0.5f;
    Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    float dot = radius * 0.4f;
    if (handle) {
      PixelRect h = m_.ToPixels(RectTransform::FrameOf(handle).World());
      centre = Vec2(h.x + h.width * 0.5f, h.y + h.height * 0.5f);
      // The handle's own size counts only when it has a RectTransform and a frame with some area;
      // otherwise the dot keeps 40% of the ring's radius.
      if (h.width > 0.0f && h.height > 0.0f && handle->GetComponent<RectTransform>()) dot = std::min(h.width, h.height) * 0.5f;
    } else {
      Vec2 d = stick.Direction() * stick.handleRange;
      // Pixel y runs opposite to the stick's y, hence the minus. With radius 100, range 0.5 and
      // direction (0, 1), the dot's y drops by 50.
      centre += Vec2(d.x, -d.y) * radius;
    }
    ui_.DrawCircle(centre, dot, Faded(kStickHandle, n));
  }

  void DrawCaret(const InputField& field) {
    // Shown for the first half of each 1.06 second cycle: at 1.2 s the remainder is 0.14, so it
    // shows; at 0.8 s it doesn't.
    if (std::fmod(Time::unscaledTime(), 2.0f * kCaretBlinkSeconds) >= kCaretBlinkSeconds) return;
    const Text* text = field.textComponent.Get();
    if (!text || !text->GetNode()->IsActiveInHierarchy()) return;
    PixelRect box = m_.ToPixels(RectTransform::FrameOf(text->GetNode()).World());
    // The same layout that Draw uses, so the caret lines up with the glyphs on screen.
    TextLayoutResult layout = TextDrawer::Layout(*text, box, m_);
    float height = m_.Length(text->fontSize) * 1.1f;
    float x = box.x + 2.0f, y = box.y + (box.height - height) * 0.5f;
    if (!layout.quads.empty()) {
      const PixelRect& last = layout.quads.back().rect;
      x = last.x + last.width + 2.0f;
      // Four fifths of the caret stand above the last glyph's bottom edge and one fifth hangs
      // below it.
      y = last.y + last.height - height * 0.8f;
    } else if (text->alignment == TextAlign::UpperCenter || text->alignment == TextAlign::MiddleCenter ||
               text->alignment == TextAlign::LowerCenter) {
      x = box.x + box.width * 0.5f;
    }
    ui_.DrawRect({x, y, std::max(2.0f, m_.Length(3.0f)), height}, text->GetDrawColor());
  }

  UiBatch& ui_;
  const CanvasMapping& m_;
  std::vector<const Node*> viewports_;
};

}  // namespace

void UiRenderer::Install() {
  // A second overlay would draw the whole UI twice in a frame.
  if (gToken) return;
  gToken = Renderer::Get().AddOverlay([](UiBatch& ui, int w, int h) { DrawCanvases(ui, w, h); }, kOverlayOrder);
}

void UiRenderer::Uninstall() {
  if (!gToken) return;
  Renderer::Get().RemoveOverlay(gToken);
  // Back to zero, so that a later Install adds the overlay again.
  gToken = 0;
}

bool UiRenderer::IsInstalled() { return gToken != 0; }

void UiRenderer::DrawCanvases(UiBatch& ui, int width, int height) {
  for (Canvas* canvas : Canvas::SortedRootCanvases()) {
    // Worked out anew on each call, so a changed frame size takes effect at once.
    CanvasMapping mapping = CanvasMapping::For(*canvas, width, height);
    CanvasPass(ui, mapping).DrawNode(canvas->GetNode());
  }
}

}  // namespace kr
