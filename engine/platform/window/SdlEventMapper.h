// Turns SDL events into the engine's input: the mouse as the pointer, fingers as touches, the wheel, keys and text.
#pragma once
#include <cstdint>
#include <unordered_map>

#include <SDL2/SDL_events.h>

#include "platform/core/Math.h"

namespace kr {

class SdlEventMapper {
 public:
  enum class Action { None, Quit, Resized, Hidden, Shown };

  // The window in SDL's window units (mouse events) and its drawable in pixels (what Input sees).
  void SetWindowSize(int width, int height, int drawableWidth, int drawableHeight);
  // Queues what the event means for kr::Input and says what the window loop should do.
  Action Handle(const SDL_Event& event);
  int ActiveFingers() const { return static_cast<int>(fingers_.size()); }

 private:
  Vec2 MouseToReference(int x, int y) const;
  Vec2 FingerToReference(float x, float y) const;
  void CancelHeld();

  Vec2 window_{1.0f}, drawable_{1.0f};
  // SDL's finger ids are large and per device; the engine wants small ones that never meet the mouse's.
  std::unordered_map<uint64_t, int> fingers_;
  std::unordered_map<int, Vec2> fingerPositions_;
  bool mouseHeld_ = false;
};

}  // namespace kr
