// What every select scene shares: the camera the cards are seen through, a warm light, and the parent
// of the cards; and the pointer area of a carousel.
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerHandler.h"

namespace SelectStage {

struct Stage {
  kr::Camera* camera = nullptr;
  kr::Node* cards = nullptr;  // child i-1 is card i; only card 1 active, at local zero
};

// `height` and `distance` place the camera above and in front of the middle card.
Stage Build(kr::Scene& scene, const std::string& cardsName, float height, float distance, float lookY);

}  // namespace SelectStage

// Says "coming soon" while the card in the middle is a hole whose room is not built yet.
class ComingSoonLabel : public kr::Component {
 public:
  kr::Ref<kr::Node> cards;
  kr::Ref<kr::Node> label;
  void Update() override;
};

// Passes the pointer's press, drag and release on a carousel's area to the screen's handlers.
class CarouselArea : public kr::Component, public kr::PointerHandler {
 public:
  std::function<void()> down, drag, up;
  void OnPointerDown(const kr::PointerEventData&) override {
    if (down) down();
  }
  void OnDrag(const kr::PointerEventData&) override {
    if (drag) drag();
  }
  void OnPointerUp(const kr::PointerEventData&) override {
    if (up) up();
  }
};
