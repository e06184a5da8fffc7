/*
 * Builds a full-screen house advert and runs it until it is closed. Open creates the whole node
 * tree once and keeps hold of only the parts that change: countdown, close button and progress
 * bar. Each frame Update adds real time, grants the reward, unlocks the button and has Refresh
 * copy that state to the screen. The button, the simulated viewer and the registered op all go
 * through the same Close. The owner is held weakly, so one that has gone is simply not told.
 */
#include "platform/ads/HouseAdCard.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/HouseAdDrawing.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace kr {

namespace {
// Over the game's own screens, under the scene transition's cover.
constexpr int kCardSortingOrder = 900;
const Color kWhite{1, 1, 1, 1};

// Rounds up, so 2.3 seconds left reads 3. The small subtraction keeps float noise from adding a
// second: 2.00005 reads 2, not 3. The result never drops below 1, even when the time left is zero
// or negative.
std::string Seconds(float left) { return std::to_string(std::max(1, static_cast<int>(std::ceil(left - 1e-4f)))); }
}  // namespace

HouseAdCard* HouseAdCard::Open(std::weak_ptr<HouseCardOwner> owner, bool rewarded, const std::string& unitId,
                               const HouseAdContent& content, const AdvertNetworkSettings& behaviour) {
  using namespace housedraw;
  Node* root = SceneManager::Get().GetPersistentScene().CreateNode("HouseAdvert");
  root->AddComponent<Canvas>()->sortingOrder = kCardSortingOrder;
  // The backdrop runs under a notch too and takes every tap meant for the game.
  Node* backdrop = root->CreateChild("Backdrop");
  RectTransform::Of(backdrop)->Stretch();
  Panel(backdrop, Color(0.04f, 0.05f, 0.07f, 0.94f))->raycastTarget = true;

  // Centred on the screen. The pieces below are then placed from the card's own edges and corners.
  Node* card = Place(root, "Card", Vec2(0.5f), Vec2(0), Vec2(1240, 780));
  RectTransform::Of(card)->keepInSafeArea = true;
  Panel(card, content.background, 56);
  Node* tag = Place(card, "Tag", Vec2(0, 1), Vec2(44, -40), Vec2(380, 64));
  Panel(tag, Color(0, 0, 0, 0.35f), 32);
  Node* tagLabel = tag->CreateChild("Label");
  RectTransform::Of(tagLabel)->Stretch();
  Label(tagLabel, rewarded ? "Rewarded advert" : "Advert", 32, kWhite, TextAlign::MiddleCenter, true);

  Badge(card, Vec2(0, 0.5f), Vec2(90, 10), 360, content);
  Label(Place(card, "Title", Vec2(1, 0.5f), Vec2(-70, 150), Vec2(700, 110)), content.title, 72, kWhite,
        TextAlign::MiddleLeft, true)->wrap = false;
  Label(Place(card, "Line", Vec2(1, 0.5f), Vec2(-70, -40), Vec2(700, 170)), content.line, 46, kWhite,
        TextAlign::UpperLeft);
  Label(Place(card, "Maker", Vec2(1, 0), Vec2(-70, 170), Vec2(700, 60)), content.maker, 34,
        Color(1, 1, 1, 0.8f), TextAlign::MiddleLeft);
  std::string unitLine = "House advert network  ·  unit " + unitId;
  // Matches "test" in lower case anywhere in the unit id, and changes only the line shown.
  if (unitId.find("test") != std::string::npos) unitLine += "  ·  test advert";
  Label(Place(card, "Unit", Vec2(0, 0), Vec2(48, 26), Vec2(1100, 44)), unitLine, 26, Color(1, 1, 1, 0.7f),
        TextAlign::MiddleLeft);

  auto* self = root->AddComponent<HouseAdCard>();
  self->owner_ = std::move(owner);
  self->rewarded = rewarded;
  // A copy, so changing the network's behaviour later does not alter a card that is already up.
  self->behaviour_ = behaviour;
  self->countdown_ = Label(Place(card, "Countdown", Vec2(1, 1), Vec2(-60, -44), Vec2(520, 70)), "", 40, kWhite,
                           TextAlign::MiddleRight, true);

  Node* close = Place(card, "CloseButton", Vec2(1, 1), Vec2(-30, -30), Vec2(120, 120));
  auto* closeImage = Panel(close, Color(0.05f, 0.05f, 0.06f, 0.8f));
  closeImage->shape = ImageShape::Circle;
  closeImage->raycastTarget = true;
  Node* cross = close->CreateChild("Cross");
  RectTransform::Of(cross)->Stretch();
  Label(cross, "\u00d7", 84, kWhite, TextAlign::MiddleCenter, true);
  // The listener holds a Ref and tests it, rather than a raw pointer, so a tap does nothing once
  // the card is gone.
  Ref<HouseAdCard> ref(self);
  close->AddComponent<Button>()->onClick.AddListener([ref] {
    if (ref) ref->Close();
  });
  close->SetActive(false);
  self->closeButton_ = close;

  // Only rewarded adverts get a bar. For the others progress_ stays empty and Refresh skips it.
  if (rewarded) {
    Node* bar = Place(card, "Progress", Vec2(0.5f, 0), Vec2(0, 96), Vec2(1080, 18));
    Panel(bar, Color(0, 0, 0, 0.35f), 9);
    Node* fill = bar->CreateChild("Fill");
    RectTransform::Of(fill)->Stretch();
    auto* fillImage = Panel(fill, content.accent);
    fillImage->fillAmount = 0;
    self->progress_ = fillImage;
  }
  if (behaviour.simulatedViewer) {
    // The dice are rolled only when a viewer is simulated. An early viewer leaves as soon as the
    // button is up, and others wait for closeAfterSeconds but never less than the countdown, since
    // Close would refuse. With a countdown of 5, closeAfterSeconds 30 gives 30 and 3 gives 5.
    bool early = HouseAdNetwork::Get().RollCloseEarly();
    self->viewerClosesAt_ = static_cast<float>(
        early ? behaviour.countdownSeconds : std::max(behaviour.closeAfterSeconds, behaviour.countdownSeconds));
  }
  // Sets the texts and the button before the first Update, so the card never shows an empty
  // countdown.
  self->Refresh();
  return self;
}

// closed_ is set before the owner is called, so a second Close from inside those callbacks returns
// false and nothing is reported twice. The owner hears of an earned reward before it hears of the
// close.
bool HouseAdCard::Close() {
  if (!closeShown || closed_) return false;
  closed_ = true;
  // A viewer who closes at the very moment the advert ends has watched it.
  if (rewarded && !earned && secondsShown >= behaviour_.rewardSeconds) {
    earned = true;
    if (auto o = owner_.lock()) o->CardEarned();
  }
  if (auto o = owner_.lock()) o->CardClosed();
  Node::Destroy(GetNode());
  return true;
}

// The order matters: the reward is settled and closeShown set before the simulated viewer acts,
// because its moment may equal the countdown and Close refuses while the button is down.
void HouseAdCard::Update() {
  if (closed_) return;
  // Unscaled time, so the countdown goes on while the game's time scale is zero.
  secondsShown += Time::unscaledDeltaTime();
  if (rewarded && !earned && secondsShown >= behaviour_.rewardSeconds) {
    earned = true;
    if (auto o = owner_.lock()) o->CardEarned();
  }
  if (!closeShown && secondsShown >= behaviour_.countdownSeconds) closeShown = true;
  Refresh();
  if (viewerClosesAt_ >= 0 && secondsShown >= viewerClosesAt_) Close();
}

// Shows the current state without changing it. A plain advert's text becomes empty once the button
// is up, while a rewarded one keeps its reward text.
void HouseAdCard::Refresh() {
  if (closeButton_) closeButton_->SetActive(closeShown);
  float countdown = static_cast<float>(behaviour_.countdownSeconds), length = static_cast<float>(behaviour_.rewardSeconds);
  std::string text;
  if (rewarded)
    text = earned ? "Reward earned" : "Reward in " + Seconds(length - secondsShown) + " s";
  else if (!closeShown)
    text = "Close in " + Seconds(countdown - secondsShown);
  // Leave room for the close button once it is up.
  if (countdown_) {
    countdown_->text = text;
    // The button is 120 wide and set 30 in from the right, so it reaches 150 in. At -180 the text
    // ends 30 short of it.
    RectTransform::Of(countdown_->GetNode())->anchoredPosition.x = closeShown ? -180.0f : -60.0f;
  }
  // A reward length of zero shows a full bar instead of dividing by zero. Otherwise 7.5 of 30
  // seconds fills a quarter.
  if (progress_) progress_->fillAmount = length > 0 ? std::min(1.0f, secondsShown / length) : 1.0f;
}

}  // namespace kr

// Exposes the card's state by name. Close called this way obeys the same rule as the button.
KR_REGISTER(HouseAdCard) {
  kr::RegisterClass<kr::HouseAdCard>("HouseAdCard")
      .Field("rewarded", &kr::HouseAdCard::rewarded)
      .Field("secondsShown", &kr::HouseAdCard::secondsShown)
      .Field("closeShown", &kr::HouseAdCard::closeShown)
      .Field("earned", &kr::HouseAdCard::earned)
      .Op("Close", &kr::HouseAdCard::Close);
}
