/*
 * Projects the card's world position to screen pixels, converts it through reference units to the
 * cover's canvas space, and writes just the anchored x, so the cover's height stays as laid out.
 */
#include "selection/CoverFollow.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace CoverFollow {

void Place(kr::Node* cover, const kr::Node* card, const kr::Camera* camera) {
  if (!cover || !card || !camera) return;
  kr::Vec2 screen = kr::Input::ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  kr::Vec3 p = camera->WorldToScreenPoint(card->GetPosition(), screen.x, screen.y);
  kr::Vec2 reference = kr::Input::ScreenToReference(kr::Vec2(p.x, p.y));
  kr::Vec2 onCanvas = kr::Canvas::ReferenceToCanvas(cover, reference);
  auto* rt = cover->GetComponent<kr::RectTransform>();
  if (rt) rt->anchoredPosition.x = onCanvas.x;
}

}  // namespace CoverFollow
