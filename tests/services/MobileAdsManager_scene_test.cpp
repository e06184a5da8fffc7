// The advert manager on the house network: units and the test switch, one advert of each kind kept
// loaded, every outcome reaching Fix in the order callers rely on, and the banner through GlobalDatas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/HouseAdCard.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/app/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "services/MobileAdsManager.h"
#include "state/GlobalDatas.h"

namespace {

using Result = MobileAdsManager::Result;

// Runs MobileAdsManager against the simulated house network, stepping the engine by hand at 60
// frames a second. A test sets the network's behaviour, starts a manager, asks for an advert and
// lets enough frames pass for loading, showing and closing. Outcomes arrive through the Fix
// callback and are gathered in reports, whose exact order is then compared. Fill has to be set
// before the load it is meant to affect begins, and since closing an advert starts the next load,
// the timing of each change matters.
class AdsManager : public testing::Test {
 protected:
  void SetUp() override {
    kr::Engine::Get().Reset();
    GlobalDatas::SetUp();
    // The banner test sets Removeads, which hides the banner; a value left in the preferences
    // would change the tests that follow.
    kr::Prefs::DeleteAll();
  }
  void TearDown() override { kr::Engine::Get().Reset(); }
  // Returns a reference, so an assignment through it changes the network itself.
  static kr::AdvertNetworkSettings& behaviour() { return kr::HouseAdNetwork::Get().behaviour; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) kr::Engine::Get().Frame(1.0 / 60.0);
  }
  // Rounds to whole frames: 3.05 s becomes 183 and 0.6 s becomes 36.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  MobileAdsManager* Start(bool isTest = true) {
    auto* m = kr::SceneManager::Get().GetPersistentScene().CreateNode("Ads")->AddComponent<MobileAdsManager>();
    // The switch is set before the first frame, in which the manager picks its units; set any
    // later, it would come too late for that choice.
    m->isTest = isTest;
    Frames(1);
    return m;
  }
  // What Fix got, as a caller's callback records it.
  std::vector<Result> reports;
  void Listen(MobileAdsManager* m) {
    m->Fix = [this](Result r) { reports.push_back(r); };
  }
  // Null while no advert is on the screen, which the tests use to tell a shown advert from a
  // failed one.
  kr::HouseAdCard* Card() { return kr::Engine::Get().FindFirst<kr::HouseAdCard>(); }
};

TEST_F(AdsManager, TheTestSwitchPicksTheUnitsAndOnlyAndroidsAreUsed) {
  const kr::Settings::Adverts& s = kr::Settings::Current().adverts;
  MobileAdsManager* test = Start(true);
  EXPECT_EQ(test->interstitialID, s.testUnits.androidInterstitial);
  EXPECT_EQ(test->bannerID, s.testUnits.androidBanner);
  EXPECT_EQ(test->rewardID, s.testUnits.androidReward);
  EXPECT_EQ(test->iOS_rewardID, s.testUnits.iosReward) << "all six are overwritten";
  EXPECT_EQ(test->rewarded->UnitId(), s.testUnits.androidReward);
  kr::Node::Destroy(test->GetNode());
  // The frame lets the first manager go before the second starts, so that In ends up pointing to
  // the second.
  Frames(1);

  MobileAdsManager* live = Start(false);
  EXPECT_EQ(live->interstitialID, s.units.androidInterstitial);
  EXPECT_EQ(live->bannerID, s.units.androidBanner);
  EXPECT_EQ(live->rewardID, s.units.androidReward);
  EXPECT_EQ(live->iOS_bannerID, s.units.iosBanner);
  EXPECT_EQ(MobileAdsManager::In.Get(), live);
}

TEST_F(AdsManager, StartLoadsOneOfEachKindAndKeepsTheBannerHidden) {
  MobileAdsManager* m = Start();
  EXPECT_FALSE(m->InterstitialLoaded());
  // Start has run one frame, so the loads are under way but not done. The extra 0.05 s gives three
  // frames of margin.
  Seconds(behaviour().loadSeconds + 0.05);
  EXPECT_TRUE(m->InterstitialLoaded());
  EXPECT_TRUE(m->RewardedLoaded());
  EXPECT_TRUE(m->bannerView->IsLoaded());
  EXPECT_FALSE(m->BannerShown());
}

TEST_F(AdsManager, EveryRewardedOutcomeReachesFixInTheOrderCallersRelyOn) {
  struct Case {
    const char* what;
    double fill, showFailure;
    bool closeAtTheFirstChance;
    std::vector<Result> reports;
  } cases[] = {
      {"watched to its end", 1, 0, false, {Result::Earned, Result::Closed}},
      {"closed before its end", 1, 0, true, {Result::Closed}},
      {"fails to load: counts as watched", 0, 0, false, {Result::Earned, Result::Closed}},
      {"fails to show: counts as watched", 1, 1, false, {Result::Earned, Result::Closed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, so each case clears the engine itself. Fill and
    // showFailure follow, before Start, because the first load already depends on them.
    kr::Engine::Get().Reset();
    behaviour().fill = c.fill;
    behaviour().showFailure = c.showFailure;
    MobileAdsManager* m = Start();
    Seconds(0.6);
    reports.clear();
    m->WatchRewardedAd();
    // Fix is set after the request but before a frame runs. The full list still arrives, so the
    // request itself reports nothing on the spot.
    Listen(m);
    Frames(1);
    // The two failing cases have no card and skip this block; their outcomes come from the wait
    // below.
    if (kr::HouseAdCard* card = Card()) {
      // After 3.05 s the card can be closed but the reward is not yet earned; after 5.05 s it is.
      Seconds(c.closeAtTheFirstChance ? 3.05 : 5.05);
      EXPECT_TRUE(card->Close());
    }
    Seconds(1);
    EXPECT_EQ(reports, c.reports);
  }
}

TEST_F(AdsManager, AfterARewardedAdvertClosesTheNextLoadsAtOnceAndItsFailureGoesToTheOldCallback) {
  MobileAdsManager* m = Start();
  Seconds(0.6);
  m->WatchRewardedAd();
  Listen(m);
  Frames(1);
  ASSERT_NE(Card(), nullptr);
  Seconds(5.05);
  // Set before Close, because closing starts the next load and that load is the one meant to fail.
  behaviour().fill = 0;
  Card()->Close();
  Frames(1);
  EXPECT_EQ(reports, (std::vector<Result>{Result::Earned, Result::Closed}));
  Seconds(0.6);
  // The first pair comes from the advert that was watched, the second from the failed load after
  // it, although nobody asked for another advert.
  EXPECT_EQ(reports, (std::vector<Result>{Result::Earned, Result::Closed, Result::Earned, Result::Closed}))
      << "the new advert's failed load reports to whatever Fix holds";

  // The next request loads on demand and shows once loaded; the routine reads the current advert each frame.
  behaviour().fill = 1;
  reports.clear();
  m->WatchRewardedAd();
  Frames(1);
  EXPECT_EQ(Card(), nullptr);
  Seconds(0.6);
  EXPECT_NE(Card(), nullptr);
}

TEST_F(AdsManager, TheInterstitialReportsClosedWhenItEndsOrCannotLoad) {
  MobileAdsManager* m = Start();
  Seconds(0.6);
  m->WatchInterstitialAd();
  Listen(m);
  Frames(1);
  ASSERT_NE(Card(), nullptr);
  EXPECT_FALSE(Card()->rewarded);
  Seconds(3.05);
  ASSERT_TRUE(Card()->Close());
  Frames(1);
  EXPECT_EQ(reports, std::vector<Result>{Result::Closed});
  Seconds(0.6);
  EXPECT_TRUE(m->InterstitialLoaded()) << "the next between-hole scene need not wait";

  // Used up, then no fill: the on-demand load fails and Closed comes without an advert.
  m->WatchInterstitialAd();
  Frames(1);
  Seconds(3.05);
  Card()->Close();
  // No frame runs between Close and this line, so the load that follows the close already meets no
  // fill.
  behaviour().fill = 0;
  Seconds(1);
  // Drops what the closed advert and the failed load after it reported, leaving the outcome of the
  // next request alone in the list.
  reports.clear();
  m->WatchInterstitialAd();
  Seconds(1);
  EXPECT_EQ(reports, std::vector<Result>{Result::Closed});
  EXPECT_EQ(Card(), nullptr);
}

TEST_F(AdsManager, NothingIsReportedWhileFixIsEmpty) {
  behaviour().fill = 0;
  MobileAdsManager* m = Start();
  m->WatchRewardedAd();
  Seconds(1);
  EXPECT_FALSE(m->Fix);
  // Attached after the failure, the callback gets nothing: a lost outcome is not kept and
  // replayed.
  Listen(m);
  EXPECT_TRUE(reports.empty());
}

TEST_F(AdsManager, BannerViewNeedsALiveManagerAndRespectsRemovedAdverts) {
  GlobalDatas::bannerIsShow = true;
  GlobalDatas::BannerView(false);  // no manager: nothing changes
  EXPECT_TRUE(GlobalDatas::bannerIsShow);

  MobileAdsManager* m = Start();
  Seconds(0.6);
  GlobalDatas::BannerView(true);
  EXPECT_TRUE(m->BannerShown());
  GlobalDatas::BannerView(true);
  EXPECT_TRUE(m->BannerShown());
  EXPECT_TRUE(GlobalDatas::bannerIsShow);
  kr::Prefs::SetInt("Removeads", 1);
  GlobalDatas::BannerView(true);
  // With Removeads at 1 a request to show the banner hides it instead, and bannerIsShow follows.
  EXPECT_FALSE(m->BannerShown());
  EXPECT_FALSE(GlobalDatas::bannerIsShow);

  kr::Node::Destroy(m->GetNode());
  Frames(1);
  GlobalDatas::bannerIsShow = true;
  GlobalDatas::BannerView(false);
  EXPECT_TRUE(GlobalDatas::bannerIsShow);
}

TEST_F(AdsManager, AFailedBannerIsMadeAgainAndStaysHiddenUntilAskedAgain) {
  behaviour().fill = 0;
  MobileAdsManager* m = Start();
  GlobalDatas::BannerView(true);
  Seconds(0.6);
  EXPECT_FALSE(m->BannerShown());
  // Holding the pointer keeps the old banner alive, so its address cannot be reused and the
  // comparison below really proves a different object.
  std::shared_ptr<kr::BannerView> failed = m->bannerView;
  // The banner made after the first failure has rolled no fill too; the one after it loads.
  behaviour().fill = 1;
  Seconds(1.0);
  EXPECT_NE(m->bannerView, failed) << "a new banner after each failure";
  EXPECT_TRUE(m->bannerView->IsLoaded());
  EXPECT_FALSE(m->BannerShown()) << "hidden whatever bannerIsShow says";
  GlobalDatas::BannerView(true);
  EXPECT_TRUE(m->BannerShown());
}

}  // namespace
