// One full-screen advert of the house network, interstitial or rewarded: its load, show and close.
#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "platform/ads/HouseAdNetwork.h"

namespace kr {

// Loading → Loaded → Showing → Done; a failed load leaves it Failed, and it may load again.
template <class Base>
class HouseFullScreenAd : public Base, public HouseCardOwner, public std::enable_shared_from_this<HouseFullScreenAd<Base>> {
 public:
  // True only when Base is exactly RewardedAd; a class derived from it would count as not
  // rewarded.
  static constexpr bool kRewarded = std::is_same_v<Base, RewardedAd>;
  enum class State { Idle, Loading, Loaded, Failed, Showing, Done };

  explicit HouseFullScreenAd(std::string unitId) : unitId_(std::move(unitId)) {}

  void Load() override {
    // Idle, Failed and Done pass, so one object can be loaded again after a failure or after it
    // was shown.
    if (state_ == State::Loading || state_ == State::Loaded || state_ == State::Showing) return;
    HouseAdNetwork& net = HouseAdNetwork::Get();
    state_ = State::Loading;
    int load = ++loads_;
    auto outcome = net.RollLoad();
    std::weak_ptr<HouseFullScreenAd> self = this->weak_from_this();
    if (outcome != HouseAdNetwork::LoadOutcome::NoAnswer)
      net.Post(net.behaviour.loadSeconds, [self, load, outcome] {
        if (auto ad = self.lock()) ad->Answer(load, outcome);
      });
    // Also posted when an answer is due; the load number and the state make it do nothing if that
    // load has ended or a newer one has begun.
    net.Post(net.behaviour.loadTimeoutSeconds, [self, load] {
      if (auto ad = self.lock(); ad && ad->loads_ == load && ad->state_ == State::Loading)
        ad->FailLoad({AdErrorCode::Timeout, "the advert request timed out"});
    });
  }

  bool IsLoaded() const override { return state_ == State::Loaded; }

  void Show() override {
    HouseAdNetwork& net = HouseAdNetwork::Get();
    std::weak_ptr<HouseFullScreenAd> self = this->weak_from_this();
    // Failures to show are posted with no delay instead of being called from here, and are dropped
    // if the advert is gone by then.
    auto failShow = [&](AdError error) {
      net.Post(0, [self, error] {
        if (auto ad = self.lock()) ad->OnAdFailedToShow(error);
      });
    };
    // The state is left alone, so a Show during a load does not disturb that load.
    if (state_ != State::Loaded) return failShow({AdErrorCode::NotReady, "the advert is not loaded"});
    // A rolled failure uses the advert up and it must be loaded again, whereas a refused card
    // below leaves it Loaded, so Show can be retried.
    if (net.RollShowFailure()) {
      state_ = State::Done;
      return failShow({AdErrorCode::ShowFailed, "the advert could not be shown"});
    }
    // The cast pointer shares ownership with the advert's other owners, so the card's owner and
    // the advert are one object with one lifetime.
    if (!net.OpenCard(std::static_pointer_cast<HouseCardOwner>(this->shared_from_this()), kRewarded, unitId_))
      return failShow({AdErrorCode::ShowFailed, "another advert is on screen"});
    state_ = State::Showing;
    net.Post(0, [self] {
      if (auto ad = self.lock()) ad->OnAdOpening();
    });
  }

  const std::string& UnitId() const override { return unitId_; }
  State GetState() const { return state_; }

  void CardEarned() override {
    // For an interstitial this body is discarded at compile time, so the call does nothing.
    if constexpr (kRewarded) {
      HouseAdNetwork& net = HouseAdNetwork::Get();
      std::weak_ptr<HouseFullScreenAd> self = this->weak_from_this();
      // The amount is read when the reward is earned, so a later change of the network's behaviour
      // does not alter it.
      AdReward reward{"reward", net.behaviour.rewardAmount};
      net.Post(0, [self, reward] {
        if (auto ad = self.lock()) ad->OnUserEarnedReward(reward);
      });
    }
  }
  void CardClosed() override {
    // Set at once, with only the callback posted, so an OnAdClosed handler can call Load straight
    // away.
    state_ = State::Done;
    std::weak_ptr<HouseFullScreenAd> self = this->weak_from_this();
    HouseAdNetwork::Get().Post(0, [self] {
      if (auto ad = self.lock()) ad->OnAdClosed();
    });
  }

 private:
  void Answer(int load, HouseAdNetwork::LoadOutcome outcome) {
    if (load != loads_ || state_ != State::Loading) return;  // timed out, or loaded again since
    switch (outcome) {
      case HouseAdNetwork::LoadOutcome::Filled:
        state_ = State::Loaded;
        this->OnAdLoaded();
        return;
      case HouseAdNetwork::LoadOutcome::NoFill:
        return FailLoad({AdErrorCode::NoFill, "no advert to show"});
      case HouseAdNetwork::LoadOutcome::NetworkError:
        return FailLoad({AdErrorCode::NetworkError, "the network did not answer the request"});
      case HouseAdNetwork::LoadOutcome::NoAnswer:
        return;
    }
  }
  void FailLoad(const AdError& error) {
    // The state changes before the callback, because Load refuses while it is still Loading and a
    // handler may want to retry.
    state_ = State::Failed;
    this->OnAdFailedToLoad(error);
  }

  std::string unitId_;
  State state_ = State::Idle;
  int loads_ = 0;
};

}  // namespace kr
