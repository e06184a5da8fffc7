// The house advert network: adverts of our own, drawn by the game, whose behaviour comes from settings.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/MobileAds.h"
#include "platform/app/Settings.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kr {

class Component;

// What one advert shows: a product with its maker's line and colours.
struct HouseAdContent {
  std::string title;
  std::string line;
  std::string maker;
  Color background{0.2f, 0.4f, 0.7f, 1};
  Color accent{1, 0.8f, 0.3f, 1};
};

// A full-screen advert on screen tells its advert what the viewer did.
class HouseCardOwner {
 public:
  virtual ~HouseCardOwner() = default;
  virtual void CardEarned() = 0;
  virtual void CardClosed() = 0;
};

// Nothing answers at once: every outcome is posted and runs on a later frame, on the main thread,
// from a driver on the persistent scene. Times are real (unscaled) seconds.
class HouseAdNetwork : public AdNetwork {
 public:
  static HouseAdNetwork& Get();

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;

  // The behaviour in force: the run's settings after each reset, then whatever a test or script sets.
  AdvertNetworkSettings behaviour;
  // Changes one behaviour by its settings name ("fill", "loadSeconds"...), with the settings' checks;
  // a bad name or value is logged, naming it, and changes nothing.
  static bool Set(const std::string& name, double value);
  // The products adverts show, in turn; a game puts its own first.
  static void SetContents(std::vector<HouseAdContent> contents);
  static std::vector<HouseAdContent> DefaultContents();

  // For the adverts of this network.
  enum class LoadOutcome { Filled, NoFill, NetworkError, NoAnswer };
  LoadOutcome RollLoad();
  bool RollShowFailure();
  bool RollCloseEarly();
  HouseAdContent NextContent();
  // Runs `fn` once `delaySeconds` have passed and at least one frame has begun since now.
  void Post(double delaySeconds, std::function<void()> fn);
  double Now() const;
  // A full-screen card on the persistent scene; false when one is already up.
  bool OpenCard(std::weak_ptr<HouseCardOwner> owner, bool rewarded, const std::string& unitId);
  bool CardUp() const;
  // Runs the posts that are due (the driver calls it each frame).
  void Pump();
  // What a new process has: no posts, no card, dice reseeded, behaviour from the settings.
  void Reset();

 private:
  HouseAdNetwork();
  void EnsureDriver();
  double Roll();

  struct Post_ {
    double due;
    uint64_t order;
    int64_t frame;
    std::function<void()> fn;
  };
  std::vector<Post_> posts_;
  uint64_t nextOrder_ = 0;
  std::mt19937 dice_;
  std::vector<HouseAdContent> contents_;
  size_t nextContent_ = 0;
  Ref<Component> driver_;
  Ref<Component> card_;
};

}  // namespace kr
