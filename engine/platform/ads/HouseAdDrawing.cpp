/*
 * Makes the nodes house adverts are drawn with. Place creates and positions a child, Panel and
 * Label add an image or a text to an existing node, and Badge combines all three.
 */
#include "platform/ads/HouseAdDrawing.h"

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace kr::housedraw {

// The pivot equals the anchor, so position runs between matching points: anchor (1, 1) with (-30,
// -30) puts the child's top right corner 30 in from the parent's.
Node* Place(Node* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  Node* n = parent->CreateChild(name);
  RectTransform* r = RectTransform::Of(n);
  r->SetAnchors(anchor, anchor);
  r->pivot = anchor;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return n;
}

UiImage* Panel(Node* node, const Color& color, float cornerRadius) {
  auto* image = node->AddComponent<UiImage>();
  image->color = color;
  // Taps pass through unless the caller turns this on.
  image->raycastTarget = false;
  // A radius of zero leaves the image's default shape.
  if (cornerRadius > 0) {
    image->shape = ImageShape::RoundedRect;
    image->cornerRadius = cornerRadius;
  }
  return image;
}

Text* Label(Node* node, const std::string& text, float size, const Color& color, TextAlign align, bool bold) {
  auto* label = node->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = align;
  label->bold = bold;
  label->raycastTarget = false;
  // Markup in an advert's wording is shown as written.
  label->richText = false;
  return label;
}

void Badge(Node* parent, Vec2 anchor, Vec2 position, float size, const HouseAdContent& content) {
  Node* badge = Place(parent, "Badge", anchor, position, Vec2(size));
  Panel(badge, content.accent)->shape = ImageShape::Circle;
  Node* ring = badge->CreateChild("Ring");
  RectTransform::Of(ring)->Stretch();
  auto* r = Panel(ring, Color(1, 1, 1, 0.85f));
  r->shape = ImageShape::Ring;
  r->ringThickness = size * 0.05f;
  Node* letter = badge->CreateChild("Letter");
  RectTransform::Of(letter)->Stretch();
  // An empty title gives an empty letter, as substr accepts position 0.
  Label(letter, content.title.substr(0, 1), size * 0.55f, content.background, TextAlign::MiddleCenter, true);
}

}  // namespace kr::housedraw
