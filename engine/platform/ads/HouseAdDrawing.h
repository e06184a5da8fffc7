// The few shapes the house adverts are drawn from: panels, labels and their places.
#pragma once
#include <string>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/Math.h"
#include "platform/render/TextLayout.h"

namespace kr {

class Node;
class Text;
class UiImage;

namespace housedraw {

// A child laid out in its parent by anchors (0..1), an offset of its pivot and a size.
Node* Place(Node* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
UiImage* Panel(Node* node, const Color& color, float cornerRadius = 0);
Text* Label(Node* node, const std::string& text, float size, const Color& color, TextAlign align, bool bold = false);
// The product's picture: a round badge in its colours with the first letter of its name.
void Badge(Node* parent, Vec2 anchor, Vec2 position, float size, const HouseAdContent& content);

}  // namespace housedraw
}  // namespace kr
