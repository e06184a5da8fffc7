/*
 * Keeps an interstitial, a banner and a rewarded advert, and turns the network's events into
 * Earned or Closed reports. The constructor takes the unit ids, Start settles which to use and
 * loads the adverts, and the calls that watch a full-screen advert show it at once or start a
 * routine that waits for a new one. Event handlers pass full-screen outcomes to Report, which
 * counts them and calls Fix. A closed advert is not shown again: its handler makes and loads a
 * replacement.
 */
#include "services/MobileAdsManager.h"

#include "platform/ads/MobileAds.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

kr::Ref<MobileAdsManager> MobileAdsManager::In;

MobileAdsManager::MobileAdsManager() {
  const kr::AdvertUnits& units = kr::Settings::Current().adverts.units;
  iOS_interstitialID = units.iosInterstitial;
  Android_interstitialID = units.androidInterstitial;
  iOS_bannerID = units.iosBanner;
  Android_bannerID = units.androidBanner;
  iOS_rewardID = units.iosReward;
  Android_rewardID = units.androidReward;
  In = kr::Ref<MobileAdsManager>(this);
}

void MobileAdsManager::OnDestroy() {
  // Cleared only by its holder, since the constructor of a newer manager may have taken it over.
  if (In.Get() == this) In = nullptr;
}

void MobileAdsManager::LogOp(const char* op) const { kr::Log::Info(std::string("MobileAdsManager ") + op); }

void MobileAdsManager::Start() {
  LogOp("Start");
  kr::MobileAds::Initialize([] {});
  // isTest is looked at only here, so a later change has no effect.
  if (isTest) {
    const kr::AdvertUnits& test = kr::Settings::Current().adverts.testUnits;
    iOS_interstitialID = test.iosInterstitial;
    Android_interstitialID = test.androidInterstitial;
    iOS_bannerID = test.iosBanner;
    Android_bannerID = test.androidBanner;
    iOS_rewardID = test.iosReward;
    Android_rewardID = test.androidReward;
  }
  // Picked after the test swap, because the New methods read these three fields.
  interstitialID = Android_interstitialID;
  bannerID = Android_bannerID;
  rewardID = Android_rewardID;
  // Creating and subscribing each kind in the order the events are listed.
  NewInterstitial();
  NewBanner();
  NewRewarded();
  // Loading waits until the handlers are in place, so that a failure is not missed.
  interstitial->Load();
  bannerView->Load();
  bannerView->Hide();
  rewarded->Load();
}

void MobileAdsManager::NewInterstitial() {
  interstitial = kr::MobileAds::Network().CreateInterstitial(interstitialID);
  // The manager may be gone when an event arrives, so each handler tests this reference.
  kr::Ref<MobileAdsManager> self(this);
  // The handlers hold a plain pointer: a shared one stored in the advert's own events would keep
  // the advert alive for good.
  kr::InterstitialAd* ad = interstitial.get();
  ad->OnAdClosed.Add([self, ad] {
    if (self) self->HandleInterstitialAdClosed(ad);
  });
  ad->OnAdFailedToLoad.Add([self, ad](const kr::AdError& e) {
    if (self) self->HandleInterstitialAdFailedToLoad(ad, e);
  });
  ad->OnAdFailedToShow.Add([self, ad](const kr::AdError& e) {
    if (self) self->HandleInterstitialAdFailedToShow(ad, e);
  });
}

void MobileAdsManager::NewRewarded() {
  rewarded = kr::MobileAds::Network().CreateRewarded(rewardID);
  kr::Ref<MobileAdsManager> self(this);
  kr::RewardedAd* ad = rewarded.get();
  ad->OnUserEarnedReward.Add([self, ad](const kr::AdReward& r) {
    if (self) self->HandleUserEarnedReward(ad, r);
  });
  ad->OnAdClosed.Add([self, ad] {
    if (self) self->HandleRewardedAdClosed(ad);
  });
  ad->OnAdFailedToLoad.Add([self, ad](const kr::AdError& e) {
    if (self) self->HandleOnAdFailedToLoad(ad, e);
  });
  ad->OnAdFailedToShow.Add([self, ad](const kr::AdError& e) {
    if (self) self->HandleOnAdFailedToShow(ad, e);
  });
}

void MobileAdsManager::NewBanner() {
  // The size is worked from a fixed 1920 by 1080, not from the screen's current size.
  bannerView = kr::MobileAds::Network().CreateBanner(bannerID, kr::AdSize::AnchoredAdaptive(1920, 1080),
                                                     kr::AdPosition::Bottom);
  kr::Ref<MobileAdsManager> self(this);
  kr::BannerView* banner = bannerView.get();
  banner->OnBannerAdLoadFailed.Add([self, banner](const kr::AdError& e) {
    if (self) self->HandleBannerViewFailedToLoad(banner, e);
  });
}

// The count goes up before Fix runs, and whether or not there is one. Fix is not cleared, so a
// rewarded advert can deliver Earned and then Closed to the same callback.
void MobileAdsManager::Report(Result result) {
  (result == Result::Earned ? earnedReports : closedReports)++;
  if (Fix) Fix(result);
}

void MobileAdsManager::WatchInterstitialAd() {
  LogOp("WatchInterstitialAd");
  // A loaded advert is shown within this call; otherwise the routine shows one once it has loaded,
  // so the caller cannot take it as shown on return.
  if (interstitial && interstitial->IsLoaded())
    interstitial->Show();
  else
    StartRoutine(WatchInterstitialAdIE());
}

void MobileAdsManager::WatchRewardedAd() {
  LogOp("WatchRewardedAd");
  if (rewarded && rewarded->IsLoaded())
    rewarded->Show();
  else
    StartRoutine(WatchRewardedAdIE());
}

void MobileAdsManager::WatchBannerView() {
  LogOp("WatchBannerView");
  if (bannerView) bannerView->Show();
}

void MobileAdsManager::CloseBannerView() {
  LogOp("CloseBannerView");
  if (bannerView) bannerView->Hide();
}

kr::Routine MobileAdsManager::WatchInterstitialAdIE() {
  // Starts a new load instead of waiting on the old advert, whose load may have failed.
  NewInterstitial();
  interstitial->Load();
  // The field is read each time: a newer advert may have replaced the one made here.
  while (!(interstitial && interstitial->IsLoaded())) co_await kr::NextFrame();
  interstitial->Show();
}

kr::Routine MobileAdsManager::WatchRewardedAdIE() {
  NewRewarded();
  rewarded->Load();
  while (!(rewarded && rewarded->IsLoaded())) co_await kr::NextFrame();
  rewarded->Show();
}

kr::Routine MobileAdsManager::WatchBannerViewIE() {
  // Stays hidden until the next WatchBannerView, whatever bannerIsShow says.
  NewBanner();
  bannerView->Load();
  bannerView->Hide();
  co_await kr::NextFrame();
}

void MobileAdsManager::HandleInterstitialAdClosed(kr::InterstitialAd*) {
  LogOp("HandleInterstitialAdClosed");
  // Reported first, so Fix runs before the replacement is made.
  Report(Result::Closed);
  // The next between-hole scene then normally shows one without waiting.
  NewInterstitial();
  interstitial->Load();
}

void MobileAdsManager::HandleInterstitialAdFailedToLoad(kr::InterstitialAd*, const kr::AdError& error) {
  LogOp("HandleInterstitialAdFailedToLoad");
  kr::Log::Info("MobileAdsManager: interstitial failed to load: " + error.message);
  // Nothing is reloaded here: the next WatchInterstitialAd that finds no loaded advert makes one.
  Report(Result::Closed);
}

// A show that fails ends the advert as a close does, so the scene waiting for it goes on.
void MobileAdsManager::HandleInterstitialAdFailedToShow(kr::InterstitialAd*, const kr::AdError& error) {
  LogOp("HandleInterstitialAdFailedToShow");
  kr::Log::Info("MobileAdsManager: interstitial failed to show: " + error.message);
  Report(Result::Closed);
  NewInterstitial();
  interstitial->Load();
}

void MobileAdsManager::HandleBannerViewFailedToLoad(kr::BannerView*, const kr::AdError& error) {
  LogOp("HandleBannerViewFailedToLoad");
  kr::Log::Info("MobileAdsManager: banner failed to load: " + error.message);
  // NewBanner gives the new banner this same handler, so a further failure leads to a further try.
  StartRoutine(WatchBannerViewIE());
}

void MobileAdsManager::HandleUserEarnedReward(kr::RewardedAd*, const kr::AdReward&) {
  LogOp("HandleUserEarnedReward");
  // No new advert is made here; that waits for the close event.
  Report(Result::Earned);
}

void MobileAdsManager::HandleRewardedAdClosed(kr::RewardedAd*) {
  LogOp("HandleRewardedAdClosed");
  Report(Result::Closed);
  NewRewarded();
  rewarded->Load();
}

// A player is never punished for a missing advert: no advert counts as watched.
void MobileAdsManager::HandleOnAdFailedToLoad(kr::RewardedAd*, const kr::AdError& error) {
  LogOp("HandleOnAdFailedToLoad");
  kr::Log::Info("MobileAdsManager: rewarded advert failed to load: " + error.message);
  // Fix gets the same pair, in the same order, as for an advert watched to its end, and both
  // counts rise by one.
  Report(Result::Earned);
  Report(Result::Closed);
}

void MobileAdsManager::HandleOnAdFailedToShow(kr::RewardedAd*, const kr::AdError& error) {
  LogOp("HandleOnAdFailedToShow");
  kr::Log::Info("MobileAdsManager: rewarded advert failed to show: " + error.message);
  Report(Result::Earned);
  Report(Result::Closed);
}

KR_REGISTER(MobileAdsManager) {
  using M = MobileAdsManager;
  // These names are an interface: RewardedAdCall finds the class as "MobileAdsManager" and invokes
  // "WatchRewardedAd" by text, so renaming either here breaks it without a compile error. Fix is
  // not registered and cannot be set this way.
  kr::RegisterClass<M>("MobileAdsManager")
      .StaticField("In", &M::In)
      .Field("isTest", &M::isTest)
      .Field("iOS_interstitialID", &M::iOS_interstitialID)
      .Field("Android_interstitialID", &M::Android_interstitialID)
      .Field("iOS_bannerID", &M::iOS_bannerID)
      .Field("Android_bannerID", &M::Android_bannerID)
      .Field("iOS_rewardID", &M::iOS_rewardID)
      .Field("Android_rewardID", &M::Android_rewardID)
      .Field("interstitialID", &M::interstitialID)
      .Field("bannerID", &M::bannerID)
      .Field("rewardID", &M::rewardID)
      .Field("earnedReports", &M::earnedReports)
      .Field("closedReports", &M::closedReports)
      .Op("WatchInterstitialAd", &M::WatchInterstitialAd)
      .Op("WatchRewardedAd", &M::WatchRewardedAd)
      .Op("WatchBannerView", &M::WatchBannerView)
      .Op("CloseBannerView", &M::CloseBannerView)
      .Op("InterstitialLoaded", &M::InterstitialLoaded)
      .Op("RewardedLoaded", &M::RewardedLoaded)
      .Op("BannerShown", &M::BannerShown);
}
