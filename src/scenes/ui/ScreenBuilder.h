// Turns a checked screen into canvases and UI nodes; everything it needs was checked by the reader.
#pragma once
#include "platform/core/Scene.h"
#include "scenes/ui/Screen.h"
#include "scenes/ui/ScreenDesc.h"

namespace screen {

class ScreenBuilder {
 public:
  // Each canvas becomes a root node of `scene`, in file order.
  static Screen Build(kr::Scene& scene, const ScreenDesc& desc);
};

}  // namespace screen
