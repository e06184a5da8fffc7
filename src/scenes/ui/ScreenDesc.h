// A screen file once it has been checked: plain data the builder turns into UI nodes without further checks.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace screen {

struct ImageDesc {
  kr::Color color{1, 1, 1, 1};
  kr::ImageShape shape = kr::ImageShape::Rect;
  float cornerRadius = 0;
  float ringThickness = 8;
  std::string sprite;
  float fillAmount = 1;
  kr::FillMethod fillMethod = kr::FillMethod::Horizontal;
  bool raycastTarget = true;
  bool enabled = true;
  std::string ref;
};

struct TextDesc {
  std::string text;
  float size = 36;
  bool bold = false;
  kr::TextAlign align = kr::TextAlign::UpperLeft;
  bool outline = false;
  bool shadow = false;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1;
  kr::Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  bool enabled = true;
  std::string ref;
};

// The one control an element may carry: each takes the pointer in its own way.
enum class ControlKind { None, Button, Toggle, Slider, Joystick };

struct ControlDesc {
  ControlKind kind = ControlKind::None;
  bool interactable = true;
  bool isOn = true;                                          // toggle
  std::string graphic;                                       // toggle: path of the check mark below the element
  kr::SliderDirection direction = kr::SliderDirection::LeftToRight;  // slider
  float min = 0, max = 1, value = 0;
  bool wholeNumbers = false;
  std::string fill, handle;  // slider: paths below the element; joystick: its handle
  float deadZone = 0;        // joystick
  float handleRange = 1;
  std::string ref;
  std::string jsonPath;
};

struct CanvasGroupDesc {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  std::string ref;
};

struct ElementDesc {
  std::string name;
  std::string ref;  // names the node for the code that wires the screen
  kr::Vec2 anchorMin{0.5f}, anchorMax{0.5f};
  kr::Vec2 pivot{0.5f};
  kr::Vec2 position{0.0f};
  kr::Vec2 size{0.0f};
  bool safeArea = true;   // on a canvas: laid out inside the safe area
  bool offscreen = false;  // waits outside the screen (to slide in); not held to the screen's edges
  bool active = true;
  std::optional<ImageDesc> image;
  std::optional<TextDesc> text;
  ControlDesc control;
  std::optional<CanvasGroupDesc> canvasGroup;
  std::vector<ElementDesc> children;
  std::string jsonPath;
};

struct CanvasDesc {
  std::string name;
  std::string ref;
  int sortingOrder = 0;
  std::vector<ElementDesc> children;
  std::string jsonPath;
};

struct ScreenDesc {
  std::string file;
  std::vector<CanvasDesc> canvases;
};

}  // namespace screen
