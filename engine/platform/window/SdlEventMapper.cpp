#include "platform/window/SdlEventMapper.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace kr {

namespace {

uint64_t FingerKey(const SDL_TouchFingerEvent& e) {
  // Fingers of two touch devices may share an id.
  return (static_cast<uint64_t>(e.touchId) << 32) ^ static_cast<uint64_t>(e.fingerId);
}

}  // namespace

void SdlEventMapper::SetWindowSize(int width, int height, int drawableWidth, int drawableHeight) {
  window_ = Vec2(std::max(1, width), std::max(1, height));
  drawable_ = Vec2(std::max(1, drawableWidth), std::max(1, drawableHeight));
}

Vec2 SdlEventMapper::MouseToReference(int x, int y) const {
  // On a high-density display the drawable has more pixels than the window has units.
  Vec2 pixel = Vec2(static_cast<float>(x), static_cast<float>(y)) * (drawable_ / window_);
  return Input::ScreenToReference(pixel);
}

Vec2 SdlEventMapper::FingerToReference(float x, float y) const { return Input::ScreenToReference(Vec2(x, y) * drawable_); }

void SdlEventMapper::CancelHeld() {
  if (mouseHeld_) {
    Input::QueuePointerUp();
    mouseHeld_ = false;
  }
  for (auto& [key, id] : fingers_) {
    Vec2 p = fingerPositions_[id];
    Input::QueueTouch(id, TouchPhase::Canceled, p.x, p.y);
  }
  fingers_.clear();
  fingerPositions_.clear();
}

SdlEventMapper::Action SdlEventMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return Action::Quit;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Action::Resized;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The release would go to another window: let go now rather than keep a stick held.
          CancelHeld();
          return Action::None;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: CancelHeld(); return Action::Hidden;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return Action::Shown;
        default: return Action::None;
      }
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as fingers; their mouse copies would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Action::None;
      {
        Vec2 p = MouseToReference(e.button.x, e.button.y);
        Input::QueuePointerDown(p.x, p.y);
        mouseHeld_ = true;
      }
      return Action::None;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Action::None;
      {
        // The release point counts: a quick click may have no motion between press and release.
        Vec2 p = MouseToReference(e.button.x, e.button.y);
        Input::QueuePointerMove(p.x, p.y);
        Input::QueuePointerUp();
        mouseHeld_ = false;
      }
      return Action::None;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return Action::None;
      {
        Vec2 p = MouseToReference(e.motion.x, e.motion.y);
        Input::QueuePointerMove(p.x, p.y);
      }
      return Action::None;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return Action::None;
      float dy = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy != 0.0f) Input::QueueWheel(dy);
      return Action::None;
    }
    case SDL_FINGERDOWN: {
      uint64_t key = FingerKey(e.tfinger);
      auto it = fingers_.find(key);
      int id;
      if (it != fingers_.end()) {
        id = it->second;
      } else {
        // The smallest id not in use, so ids stay small and are reused like a phone's.
        id = 0;
        while (fingerPositions_.count(id)) ++id;
        fingers_[key] = id;
      }
      Vec2 p = FingerToReference(e.tfinger.x, e.tfinger.y);
      fingerPositions_[id] = p;
      Input::QueueTouch(id, TouchPhase::Began, p.x, p.y);
      return Action::None;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(FingerKey(e.tfinger));
      if (it == fingers_.end()) return Action::None;  // went down before the window had focus
      int id = it->second;
      Vec2 p = FingerToReference(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERUP) {
        Input::QueueTouch(id, TouchPhase::Ended, p.x, p.y);
        fingers_.erase(it);
        fingerPositions_.erase(id);
      } else {
        fingerPositions_[id] = p;
        Input::QueueTouch(id, TouchPhase::Moved, p.x, p.y);
      }
      return Action::None;
    }
    case SDL_KEYDOWN: {
      SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_ESCAPE && !Input::IsTextInputActive()) return Action::Quit;
      // Held keys repeat only while typing (a held Backspace), never for shortcuts like S.
      if (e.key.repeat && !Input::IsTextInputActive()) return Action::None;
      Input::QueueKey(key);
      return Action::None;
    }
    case SDL_TEXTINPUT: Input::QueueText(e.text.text); return Action::None;
    default: return Action::None;
  }
}

}  // namespace kr
