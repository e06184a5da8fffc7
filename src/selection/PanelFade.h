// How the select screens' panels come and go: a canvas group fades (0.3 s) while it scales between
// half and full size (0.15 s).
#pragma once
#include <functional>

#include "platform/core/Node.h"

namespace PanelFade {

// The group is the panel's own canvas group, or the first one below it.
void Open(kr::Node* panel);
// `done` runs when the fade has ended and the panel is hidden.
void Close(kr::Node* panel, std::function<void()> done);

}  // namespace PanelFade
