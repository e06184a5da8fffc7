// The advert manager on the persistent root: one advert of each kind kept loaded, outcomes to `Fix`.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

class MobileAdsManager : public kr::Component {
 public:
  enum class Result : int { Earned = 0, Closed = 1 };

  static kr::Ref<MobileAdsManager> In;

  bool isTest = true;
  std::string iOS_interstitialID;
  std::string Android_interstitialID;
  std::string iOS_bannerID;
  std::string Android_bannerID;
  std::string iOS_rewardID;
  std::string Android_rewardID;
  std::string interstitialID;
  std::string bannerID;
  std::string rewardID;
  std::shared_ptr<kr::InterstitialAd> interstitial;
  std::shared_ptr<kr::BannerView> bannerView;
  std::shared_ptr<kr::RewardedAd> rewarded;
  // The one pending-report slot: the last caller's callback gets every later report.
  std::function<void(Result)> Fix;

  // The game's production units from the settings; the scene decides isTest.
  MobileAdsManager();

  void Start() override;
  void OnDestroy() override;

  void WatchInterstitialAd();
  void WatchRewardedAd();
  void WatchBannerView();
  void CloseBannerView();

  // The network's events, each with its sender.
  void HandleInterstitialAdClosed(kr::InterstitialAd* sender);
  void HandleInterstitialAdFailedToLoad(kr::InterstitialAd* sender, const kr::AdError& error);
  void HandleInterstitialAdFailedToShow(kr::InterstitialAd* sender, const kr::AdError& error);
  void HandleBannerViewFailedToLoad(kr::BannerView* sender, const kr::AdError& error);
  void HandleUserEarnedReward(kr::RewardedAd* sender, const kr::AdReward& reward);
  void HandleRewardedAdClosed(kr::RewardedAd* sender);
  void HandleOnAdFailedToLoad(kr::RewardedAd* sender, const kr::AdError& error);
  void HandleOnAdFailedToShow(kr::RewardedAd* sender, const kr::AdError& error);

  // Every report made, with or without a Fix to take it, for scripts and the debug console.
  int earnedReports = 0;
  int closedReports = 0;

  // For scripts and the debug console.
  bool InterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
  bool RewardedLoaded() const { return rewarded && rewarded->IsLoaded(); }
  bool BannerShown() const { return bannerView && bannerView->IsShown(); }

 private:
  kr::Routine WatchInterstitialAdIE();
  kr::Routine WatchRewardedAdIE();
  kr::Routine WatchBannerViewIE();
  void NewInterstitial();
  void NewRewarded();
  void NewBanner();
  void Report(Result result);
  void LogOp(const char* op) const;
};
