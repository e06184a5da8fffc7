// A short message near the bottom of the screen, over every scene: what a stand-in service just did.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace kr {

// One toast at a time on the persistent scene, so it outlives the scene that asked for it.
class Toast : public Component {
 public:
  static constexpr float kShowSeconds = 3.0f;
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr int kSortingOrder = 2000;  // above the transition cover

  // Shows `message` (replacing one still showing) and writes it to the log.
  static void Show(const std::string& message);
  // The message on screen now; "" when none.
  static std::string Current();

  std::string message;

  void Update() override;

 private:
  static Toast* Make();
  void Present(const std::string& text);

  Ref<UiImage> box_;
  Ref<Text> text_;
  float shownAt_ = 0.0f;
};

}  // namespace kr
