// Wiring the select screens' files to their controllers: clicks, carousel areas, covers, the unlock panel.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Node.h"
#include "scenes/ui/Screen.h"
#include "selection/EnterCover.h"
#include "selection/UnlockPanel.h"

namespace SelectWiring {

void Click(const screen::Screen& s, const std::string& buttonRef, std::function<void()> fn);
void Area(kr::Node* area, std::function<void()> down, std::function<void()> drag, std::function<void()> up);
void NameText(kr::Node* node, const std::string& text);
// A control shown only in debug mode.
void DebugOnly(const screen::Screen& s, const std::string& nodeRef, const std::string& buttonRef,
               std::function<void()> fn);
// An EnterCover on a cover built by the screen file (a canvas group, LockBody and LockRing inside).
EnterCover* Cover(kr::Node* coverNode);
// A tap on the cover asks the unlock panel about it; the cover's coin figure is shown on it.
void CoverTaps(EnterCover* cover, UnlockPanel* panel);
// The screen's unlock panel with its buttons wired.
UnlockPanel* Unlock(const screen::Screen& s);

}  // namespace SelectWiring
