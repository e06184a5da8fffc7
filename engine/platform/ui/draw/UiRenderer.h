// Draws the UI model: every active canvas by sorting order, as an overlay over the rendered scene.
#pragma once

namespace kr {

class UiBatch;

// Within a canvas, nodes draw in tree order (children over their parent). Images, texts and the
// defaults of controls without graphics of their own: a joystick's ring and handle, a focused
// input field's caret. A scroll view clips its viewport's subtree.
class UiRenderer {
 public:
  static constexpr int kOverlayOrder = 0;

  // Adds the overlay to the renderer once; done at start-up, so every frame that renders shows the UI.
  static void Install();
  static void Uninstall();
  static bool IsInstalled();

  // Draws every active root canvas into a frame of this size (the overlay calls it).
  static void DrawCanvases(UiBatch& ui, int width, int height);
};

}  // namespace kr
