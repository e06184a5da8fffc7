/*
 * Runs a banner's load as timed callbacks on the house network and, once a load is filled, builds
 * the strip that shows it under the persistent scene. Load posts an answer and a timeout, both
 * carrying the load's number; whichever comes first clears loading_, and the other then does
 * nothing. Show and Hide record the wish in wantShown_, so they may be called before the strip
 * exists. The callbacks and the strip's component hold the banner weakly, so none of them keeps it
 * alive.
 */
#include "platform/ads/HouseBannerView.h"

#include <algorithm>

#include "platform/ads/HouseAdDrawing.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace kr {

namespace {
// Over the screens it sits on, under a full-screen advert.
constexpr int kBannerSortingOrder = 890;

// Takes the strip away once its banner is gone: freeing nodes from the banner's destructor is unsafe
// when that runs while the scenes themselves are being torn down.
class HouseBannerStrip : public Component {
 public:
  std::weak_ptr<HouseBannerView> banner;
  void Update() override {
    if (banner.expired()) Node::Destroy(GetNode());
  }
};
}  // namespace

// A 1920x1080 screen gives 0.1 * 1080 = 108; a short side of 600 gives 60, raised to 90, and one
// of 2160 gives 216, cut to 150.
AdSize AdSize::AnchoredAdaptive(float screenWidth, float screenHeight) {
  // About a tenth of the short side, within what phones give a banner.
  float height = std::clamp(0.1f * std::min(screenWidth, screenHeight), 90.0f, 150.0f);
  return {screenWidth, height};
}

HouseBannerView::HouseBannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

// strip_ is the inner node, so the destroy goes to its parent, the root that carries the canvas.
HouseBannerView::~HouseBannerView() {
  // Inside a frame a destroy waits for the frame's end; outside one the strip's watcher does it.
  if (strip_ && Engine::Get().InFrame()) Node::Destroy(strip_->GetParent());
}

void HouseBannerView::Load() {
  // A failed load leaves both flags false, so Load may be called again after it; a loaded banner
  // keeps its strip.
  if (loading_ || loaded_) return;
  HouseAdNetwork& net = HouseAdNetwork::Get();
  loading_ = true;
  int load = ++loads_;
  auto outcome = net.RollLoad();
  // This needs the banner to be owned by a shared_ptr; otherwise the weak pointer is empty and
  // neither callback would do anything.
  std::weak_ptr<HouseBannerView> self = weak_from_this();
  if (outcome != HouseAdNetwork::LoadOutcome::NoAnswer)
    net.Post(net.behaviour.loadSeconds, [self, load, outcome] {
      if (auto b = self.lock()) b->Answer(load, static_cast<int>(outcome));
    });
  // Posted whatever the outcome, since a NoAnswer load has nothing else to end it.
  net.Post(net.behaviour.loadTimeoutSeconds, [self, load] {
    auto b = self.lock();
    // The number stops an old timeout from ending a newer load: if load 1 failed and load 2 is
    // running, loads_ is 2 and load 1's timeout returns here.
    if (!b || b->loads_ != load || !b->loading_) return;
    // Cleared before the callback, so a handler that calls Load again is not turned away.
    b->loading_ = false;
    b->OnBannerAdLoadFailed(AdError{AdErrorCode::Timeout, "the banner request timed out"});
  });
}

void HouseBannerView::Answer(int load, int outcome) {
  if (load != loads_ || !loading_) return;
  loading_ = false;
  switch (static_cast<HouseAdNetwork::LoadOutcome>(outcome)) {
    case HouseAdNetwork::LoadOutcome::Filled:
      loaded_ = true;
      BuildStrip();
      // A banner loaded before any Show stays hidden, and the strip is in its final state before
      // the listener hears of the load.
      if (strip_) strip_->SetActive(wantShown_);
      OnBannerAdLoaded();
      return;
    case HouseAdNetwork::LoadOutcome::NoFill:
      OnBannerAdLoadFailed(AdError{AdErrorCode::NoFill, "no banner to show"});
      return;
    default:
      OnBannerAdLoadFailed(AdError{AdErrorCode::NetworkError, "the network did not answer the request"});
      return;
  }
}

void HouseBannerView::Show() {
  wantShown_ = true;
  if (strip_) strip_->SetActive(true);
}

void HouseBannerView::Hide() {
  wantShown_ = false;
  if (strip_) strip_->SetActive(false);
}

bool HouseBannerView::IsShown() const { return strip_ && strip_->activeSelf(); }

void HouseBannerView::BuildStrip() {
  using namespace housedraw;
  HouseAdContent content = HouseAdNetwork::Get().NextContent();
  Node* root = SceneManager::Get().GetPersistentScene().CreateNode("HouseBanner");
  root->AddComponent<Canvas>()->sortingOrder = kBannerSortingOrder;
  // The same y serves as anchor and pivot, which holds the strip against its edge of the screen; 1
  // - y is then its inner side, where the accent line goes.
  float y = position_ == AdPosition::Bottom ? 0.0f : 1.0f;
  Node* strip = root->CreateChild("Strip");
  RectTransform* r = RectTransform::Of(strip);
  r->SetAnchors(Vec2(0, y), Vec2(1, y));
  r->pivot = Vec2(0.5f, y);
  r->sizeDelta = Vec2(0, size_.height);
  r->keepInSafeArea = true;
  Panel(strip, content.background)->raycastTarget = true;
  Node* edge = Place(strip, "Edge", Vec2(0.5f, 1 - y), Vec2(0), Vec2(0, 4));
  RectTransform::Of(edge)->SetAnchors(Vec2(0, 1 - y), Vec2(1, 1 - y));
  Panel(edge, content.accent);
  float h = size_.height;
  // At a height of 100 the badge is 74 in size at offset 24, the title starts from offset 126 and
  // the line from 674.
  Badge(strip, Vec2(0, 0.5f), Vec2(24, 0), h * 0.74f, content);
  Label(Place(strip, "Title", Vec2(0, 0.5f), Vec2(h * 0.74f + 52, 0), Vec2(560, h)), content.title, h * 0.36f,
        Color(1, 1, 1, 1), TextAlign::MiddleLeft, true);
  Label(Place(strip, "Line", Vec2(0, 0.5f), Vec2(h * 0.74f + 600, 0), Vec2(1040, h)), content.line, h * 0.24f,
        Color(1, 1, 1, 0.9f), TextAlign::MiddleLeft);
  Node* tag = Place(strip, "Tag", Vec2(1, 0.5f), Vec2(-24, 0), Vec2(96, h * 0.42f));
  Panel(tag, Color(0, 0, 0, 0.35f), h * 0.12f);
  Node* tagLabel = tag->CreateChild("Label");
  RectTransform::Of(tagLabel)->Stretch();
  Label(tagLabel, "Ad", h * 0.26f, Color(1, 1, 1, 1), TextAlign::MiddleCenter, true);
  // The watcher sits on the root while Show and Hide switch only the inner strip, so hiding the
  // banner leaves the watcher's own node active.
  root->AddComponent<HouseBannerStrip>()->banner = weak_from_this();
  strip_ = strip;
}

}  // namespace kr
