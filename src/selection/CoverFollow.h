// Keeps a screen-space lock cover over its 3D card: the cover's x is the card's x on the screen.
#pragma once
#include "platform/core/Node.h"
#include "platform/render/Camera.h"

namespace CoverFollow {

// The cover is anchored at the left edge of a canvas laid out over the whole screen.
void Place(kr::Node* cover, const kr::Node* card, const kr::Camera* camera);

}  // namespace CoverFollow
