/*
 * Runs the house adverts: it makes the advert objects, decides by seeded dice how loads and shows
 * turn out, and delivers outcomes later through a queue. Post adds a callback with its due time,
 * and a driver component on the persistent scene calls Pump each frame to run those that are due.
 * Loads, shows and cards all draw on the same dice, so the seed and the order of calls together
 * fix the outcomes. One full-screen card can be up at a time. Reset returns the queue, dice,
 * products and behaviour to their starting state.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/ads/HouseAdCard.h"
#include "platform/ads/HouseBannerView.h"
#include "platform/ads/HouseFullScreenAd.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace kr {

namespace {

// Lives on the persistent scene, so posts keep running across scene loads.
class HouseAdDriver : public Component {
 public:
  void Update() override { HouseAdNetwork::Get().Pump(); }
};

std::shared_ptr<AdNetwork>& InstalledNetwork() {
  static std::shared_ptr<AdNetwork> network;
  return network;
}

}  // namespace

// Falls back to the house network when none is installed. Do not keep the reference across
// SetNetwork, which lets go of the network installed before.
AdNetwork& MobileAds::Network() {
  if (InstalledNetwork()) return *InstalledNetwork();
  return HouseAdNetwork::Get();
}

void MobileAds::SetNetwork(std::shared_ptr<AdNetwork> network) { InstalledNetwork() = std::move(network); }

HouseAdNetwork& HouseAdNetwork::Get() {
  static HouseAdNetwork network;
  return network;
}

HouseAdNetwork::HouseAdNetwork() { Reset(); }

// Behaviour is read before the dice are seeded, because the seed is part of it. The card's Ref is
// cleared at once, so a new card can open without waiting for the old node to go.
void HouseAdNetwork::Reset() {
  posts_.clear();
  behaviour = Settings::Current().adverts.network;
  dice_.seed(static_cast<uint32_t>(behaviour.seed));
  contents_ = DefaultContents();
  nextContent_ = 0;
  if (card_) Node::Destroy(card_->GetNode());
  card_ = nullptr;
}

std::vector<HouseAdContent> HouseAdNetwork::DefaultContents() {
  return {
      {"Bramblewick Tea", "A pot for every rainy afternoon. Now with honey and lemon.", "Bramblewick & Daughters",
       Color(0.36f, 0.22f, 0.42f, 1), Color(0.98f, 0.78f, 0.36f, 1)},
      {"Lumo Lamps", "Soft light that follows the sun round your room.", "Lumo Lighting Co.",
       Color(0.12f, 0.32f, 0.44f, 1), Color(1.0f, 0.92f, 0.55f, 1)},
      {"Pebble Socks", "Warm feet on cold tiles, in twelve cheerful colours.", "Pebble Knitting Works",
       Color(0.55f, 0.25f, 0.2f, 1), Color(0.6f, 0.88f, 0.8f, 1)},
  };
}

// An empty list brings back the default products, and showing starts again from the first.
void HouseAdNetwork::SetContents(std::vector<HouseAdContent> contents) {
  HouseAdNetwork& net = Get();
  net.contents_ = contents.empty() ? DefaultContents() : std::move(contents);
  net.nextContent_ = 0;
}

bool HouseAdNetwork::Set(const std::string& name, double value) {
  // The settings' own checks, so a script or test meets the same limits as the file.
  Settings s = Settings::Current();
  // Starts from the behaviour in force, so earlier changes are kept. The work is done on a copy,
  // and a refused value leaves the live behaviour as it was.
  s.adverts.network = Get().behaviour;
  nlohmann::json j = {{"adverts", {{"network", {{name, value}}}}}};
  // Passes a whole seed on as a JSON integer: 42.0 becomes 42, while 42.5 stays a fraction for the
  // checks to judge.
  if (name == "seed" && value == static_cast<double>(static_cast<int64_t>(value)))
    j["adverts"]["network"][name] = static_cast<int64_t>(value);
  std::vector<std::string> problems = s.ApplyJson(j, "HouseAdNetwork.Set");
  for (const std::string& p : problems) Log::Error(p);
  if (!problems.empty()) return false;
  // The simulated viewer flag is carried over unchanged. Scripts switch it through the registered
  // field instead.
  bool viewer = Get().behaviour.simulatedViewer;
  Get().behaviour = s.adverts.network;
  Get().behaviour.simulatedViewer = viewer;
  // Only a new seed restarts the dice; other changes let the sequence run on.
  if (name == "seed") Get().dice_.seed(static_cast<uint32_t>(Get().behaviour.seed));
  return true;
}

void HouseAdNetwork::Initialize(std::function<void()> done) {
  Post(0, [done] {
    if (done) done();
  });
}

std::shared_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<HouseFullScreenAd<InterstitialAd>>(unitId);
}

std::shared_ptr<RewardedAd> HouseAdNetwork::CreateRewarded(const std::string& unitId) {
  return std::make_shared<HouseFullScreenAd<RewardedAd>>(unitId);
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  return std::make_shared<HouseBannerView>(unitId, size, position);
}

double HouseAdNetwork::Roll() { return std::uniform_real_distribution<double>(0.0, 1.0)(dice_); }

HouseAdNetwork::LoadOutcome HouseAdNetwork::RollLoad() {
  // Every load rolls all three dice, so one setting does not shift what the others decide.
  double answer = Roll(), error = Roll(), fill = Roll();
  // The first match wins. With noAnswer 0.1, loadFailure 0.2 and fill 0.9, rolls of 0.5, 0.15 and
  // 0.3 give NetworkError although the fill roll would have passed. Rolls lie from 0 up to but not
  // including 1, so a failure chance of 0 never happens and a fill of 1 never misses.
  if (answer < behaviour.noAnswer) return LoadOutcome::NoAnswer;
  if (error < behaviour.loadFailure) return LoadOutcome::NetworkError;
  if (fill >= behaviour.fill) return LoadOutcome::NoFill;
  return LoadOutcome::Filled;
}

bool HouseAdNetwork::RollShowFailure() { return Roll() < behaviour.showFailure; }
bool HouseAdNetwork::RollCloseEarly() { return Roll() < behaviour.closeEarly; }

// The counter only grows and the modulo wraps it, so three products go 0, 1, 2, 0. Refilling an
// empty list keeps the modulo from dividing by zero.
HouseAdContent HouseAdNetwork::NextContent() {
  if (contents_.empty()) contents_ = DefaultContents();
  HouseAdContent c = contents_[nextContent_ % contents_.size()];
  nextContent_++;
  return c;
}

double HouseAdNetwork::Now() const { return Time::unscaledTime(); }

// A negative delay counts as zero. The order number separates posts due at the same time, and the
// frame number keeps a post from running in the frame that made it.
void HouseAdNetwork::Post(double delaySeconds, std::function<void()> fn) {
  EnsureDriver();
  posts_.push_back({Now() + std::max(0.0, delaySeconds), nextOrder_++, Time::frameCount(), std::move(fn)});
}

void HouseAdNetwork::Pump() {
  double now = Now();
  int64_t frame = Time::frameCount();
  // A post may post again; those wait for the next pump.
  std::vector<Post_> due;
  for (auto it = posts_.begin(); it != posts_.end();) {
    // The tiny allowance absorbs rounding in the due time. Due posts are moved out of the queue
    // before any runs, as a callback may change posts_.
    if (it->due <= now + 1e-9 && it->frame < frame) {
      due.push_back(std::move(*it));
      it = posts_.erase(it);
    } else {
      ++it;
    }
  }
  // Earliest first, then in posting order: due 1.0 order 5, due 1.0 order 2 and due 0.5 order 9
  // run as 9, 2, 5.
  std::sort(due.begin(), due.end(), [](const Post_& a, const Post_& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Post_& p : due) p.fn();
}

// The check comes before NextContent, so a refused card does not use up a product's turn.
bool HouseAdNetwork::OpenCard(std::weak_ptr<HouseCardOwner> owner, bool rewarded, const std::string& unitId) {
  if (card_) return false;
  EnsureDriver();
  card_ = HouseAdCard::Open(std::move(owner), rewarded, unitId, NextContent(), behaviour);
  return true;
}

bool HouseAdNetwork::CardUp() const { return static_cast<bool>(card_); }

// Made on first need and reused while it exists. If its node has been destroyed, the next call
// makes another.
void HouseAdNetwork::EnsureDriver() {
  if (driver_) return;
  Node* node = SceneManager::Get().GetPersistentScene().CreateNode("HouseAdNetwork");
  driver_ = node->AddComponent<HouseAdDriver>();
}

}  // namespace kr

KR_REGISTER(HouseAdNetwork) {
  // After the scenes are gone: nothing posted from an old run reaches a new one.
  kr::Engine::Get().resets.Add([] {
    kr::MobileAds::SetNetwork(nullptr);
    kr::HouseAdNetwork::Get().Reset();
  });
  // The field is bound to the live behaviour inside the one network object. Reset assigns to that
  // object in place, so the binding stays valid.
  kr::RegisterClass<kr::HouseAdNetwork>("HouseAdNetwork")
      .StaticOp("Set", &kr::HouseAdNetwork::Set)
      .StaticField("simulatedViewer", &kr::HouseAdNetwork::Get().behaviour.simulatedViewer);
}
