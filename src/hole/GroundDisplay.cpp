// GameController, the ground under the ball: its name and icon on screen, the reach of a shot from it, the
// angle slider's rule and the start of the pond penalty, all read from the grounds table.
#include "grounds/Grounds.h"
#include "hole/Ball.h"
#include "hole/GameController.h"
#include "platform/core/Node.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "results/GameSetPanel.h"

std::string GameController::GroundName(const std::string& tag) {
  const GroundKind* kind = Grounds::FromTag(tag);
  return kind ? kind->shownName : "";
}

bool GameController::OnPuttingGround() const {
  const GroundKind* kind = ball ? Grounds::FromTag(ball->state) : nullptr;
  return kind && kind->locksAngle;
}

float GameController::BallState() {
  const GroundKind* kind = Grounds::FromTag(ball->state);
  if (!kind) return maxDistance;
  AngleSlider(kind->locksAngle);
  return kind->reach * maxDistance;
}

void GameController::AngleSlider(bool onGreen) {
  if (!angleSlider) return;
  angleSlider->SetValue(onGreen ? 0.0f : lastAngle);
  angleSlider->interactable = !onGreen;
}

void GameController::GroundState() {
  std::string name;
  if (const GroundKind* kind = Grounds::FromTag(ball->state)) {
    if (GameSetPanel* panel = kind->pond ? GameSetPanelComponent() : nullptr) panel->PondEnable();
    // On furniture the ball lies on no ground: the floor far below is not shown as where it lies.
    GroundImageView(ball->onFurniture ? -1 : kind->icon);
    if (!ball->onFurniture) name = kind->shownName;
  }
  if (!groundText) return;
  std::string text = groundFormat;
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
  groundText->text = text;
}

void GameController::GroundImageView(int num) {
  if (!groundTypeImgs) return;
  for (size_t i = 0; i < groundTypeImgs->ChildCount(); ++i)
    groundTypeImgs->GetChild(i)->SetActive(static_cast<int>(i) == num);
}
