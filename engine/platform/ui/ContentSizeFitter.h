// Sizes its rect to what it holds: a text's laid-out height (and width when asked).
#pragma once
#include "platform/core/Component.h"

namespace kr {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;

  // Runs every LateUpdate; call it when a size is needed sooner (before scrolling to the end).
  void Apply();
  void Awake() override;
  void LateUpdate() override { Apply(); }
};

}  // namespace kr
