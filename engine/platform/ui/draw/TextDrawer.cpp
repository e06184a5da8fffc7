#include "platform/ui/draw/TextDrawer.h"

#include <algorithm>

#include "platform/render/UiBatch.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/draw/CanvasMapping.h"

namespace kr {

TextLayoutResult TextDrawer::Layout(const Text& text, const PixelRect& box, const CanvasMapping& m) {
  TextStyle style = text.Style();
  style.size = m.Length(text.fontSize);
  return TextLayout::Layout(text.text, style, box);
}

TextLayoutResult TextDrawer::Draw(UiBatch& ui, const Text& text, const PixelRect& box, const CanvasMapping& m) {
  if (text.text.empty()) return {};
  // The tint and the groups' fade apply to tagged words too, so they are folded into every glyph.
  float groups = CanvasGroup::AlphaAt(text.GetNode());
  Color k(text.tint.r, text.tint.g, text.tint.b, text.tint.a * groups);
  if (text.color.a * k.a <= 0.0f) return {};
  TextLayoutResult layout = Layout(text, box, m);
  for (GlyphQuad& q : layout.quads) q.color = Color(q.color.r * k.r, q.color.g * k.g, q.color.b * k.b, q.color.a * k.a);

  // The batch multiplies the effect's alpha by each glyph's, which already holds the fade.
  const Color effect = text.effectColor;
  float d = std::max(1.0f, m.Length(kEffectDistance));
  if (text.shadow) ui.DrawTextLayout(layout, Vec2(d, d), &effect);
  if (text.outline) {
    float t = d * 0.7071f;
    const Vec2 offsets[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-t, -t}, {t, -t}, {-t, t}, {t, t}};
    for (const Vec2& o : offsets) ui.DrawTextLayout(layout, o, &effect);
  }
  ui.DrawTextLayout(layout);
  return layout;
}

}  // namespace kr
