// One frame of the UI as queued: its draws and their vertices, kept so the next frame can tell where
// on the screen it differs and draw only there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/ScreenArea.h"

namespace kr {

class Texture;

// In pixels, y down; a quad is four in a row.
struct UiVertex {
  float x, y, u, v;
  float r, g, b, a;
  float lx, ly;
  float hw, hh, radius, thickness;
  float shape;
};

struct UiDraw {
  int program = 0;  // the UI variant
  Texture* texture = nullptr;
  uint64_t textureVersion = 0;  // as it was drawn
  size_t first = 0, count = 0;  // its vertices
};

struct UiFrame {
  int width = 0, height = 0;
  std::vector<UiDraw> draws;
  std::vector<UiVertex> vertices;

  void Clear();
  // The window pixels where this frame may differ from `before`: around each quad that differs, came or
  // went (a quad drawn with another program or texture, or a texture whose pixels changed, differs), or
  // the whole screen when the two differ in size.
  ScreenArea ChangedSince(const UiFrame& before) const;
};

}  // namespace kr
