// The house advert network: what each behaviour setting makes of a load, a show and a close, and when
// the events arrive (always on a later frame, never inside the call).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/HouseAdCard.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kr {
namespace {

// Every event of one advert, in order, as short words.
struct Recorder {
  std::vector<std::string> events;
  // The handlers keep the recorder's address, so it must outlive any event of its advert; the
  // tests declare the recorder ahead of the advert for that reason.
  void Watch(FullScreenAd& ad) {
    ad.OnAdLoaded.Add([this] { events.push_back("loaded"); });
    ad.OnAdFailedToLoad.Add([this](const AdError& e) { events.push_back("failedToLoad " + Code(e.code)); });
    ad.OnAdOpening.Add([this] { events.push_back("opening"); });
    ad.OnAdFailedToShow.Add([this](const AdError& e) { events.push_back("failedToShow " + Code(e.code)); });
    ad.OnAdClosed.Add([this] { events.push_back("closed"); });
  }
  void Watch(RewardedAd& ad) {
    // The cast picks the overload for the base class. Without it the call would choose this same
    // function again and recurse without end.
    Watch(static_cast<FullScreenAd&>(ad));
    ad.OnUserEarnedReward.Add([this](const AdReward& r) { events.push_back("earned " + std::to_string(int(r.amount))); });
  }
  static std::string Code(AdErrorCode c) {
    switch (c) {
      case AdErrorCode::NoFill: return "noFill";
      case AdErrorCode::NetworkError: return "network";
      case AdErrorCode::Timeout: return "timeout";
      case AdErrorCode::NotReady: return "notReady";
      case AdErrorCode::ShowFailed: return "showFailed";
      default: return "other";
    }
  }
};

class HouseAds : public testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    // Set after the reset, because a reset puts the behaviour back to what the settings say.
    net().behaviour.loadSeconds = 0.5;
    net().behaviour.loadTimeoutSeconds = 2;
  }
  void TearDown() override { Engine::Get().Reset(); }
  static HouseAdNetwork& net() { return HouseAdNetwork::Get(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }
  // Time is counted in frames of 1/60 s, not by the clock. Adding 0.5 rounds to the nearest frame,
  // so 0.6 s is 36 frames even if the product falls just short of 36.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  HouseAdCard* Card() { return Engine::Get().FindFirst<HouseAdCard>(); }
  // A rewarded advert loaded and shown; the card is up.
  std::shared_ptr<RewardedAd> ShowRewarded(Recorder& r) {
    auto ad = net().CreateRewarded("unit");
    r.Watch(*ad);
    ad->Load();
    // The load time of half a second from SetUp is over by now, so the advert is ready when Show
    // is called.
    Seconds(0.6);
    ad->Show();
    // Show gives its answer on a later frame, so the card cannot be looked for straight after the
    // call.
    Frames(1);
    return ad;
  }
};

TEST_F(HouseAds, EachLoadBehaviourGivesItsAnswerAfterItsTime) {
  struct Case {
    const char* what;
    double fill, loadFailure, noAnswer, loadSeconds;
    const char* answer;
    double after;  // seconds from the load
  } cases[] = {
      {"filled", 1, 0, 0, 0.5, "loaded", 0.5},
      {"no fill", 0, 0, 0, 0.5, "failedToLoad noFill", 0.5},
      {"network error", 1, 1, 0, 1.0, "failedToLoad network", 1.0},
      {"never answers", 1, 0, 1, 0.5, "failedToLoad timeout", 2.0},
      {"answers after the timeout", 1, 0, 0, 3.0, "failedToLoad timeout", 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net().behaviour.fill = c.fill;
    net().behaviour.loadFailure = c.loadFailure;
    net().behaviour.noAnswer = c.noAnswer;
    // The timeout stays at the 2 s from SetUp, so a load that takes 3 s is reported as a timeout
    // after 2. All four fields are set anew for each case, so none carries over from the one
    // before.
    net().behaviour.loadSeconds = c.loadSeconds;
    Recorder r;
    auto ad = net().CreateInterstitial("unit");
    r.Watch(*ad);
    ad->Load();
    EXPECT_TRUE(r.events.empty()) << "nothing inside the call";
    // For a load of 0.5 s this runs 27 frames, still short of the 30 it takes; the 6 frames after
    // the check bring it to 33, just past the answer.
    Seconds(c.after - 0.05);
    EXPECT_TRUE(r.events.empty()) << "nothing before its time";
    Seconds(0.1);
    EXPECT_EQ(r.events, std::vector<std::string>{c.answer});
    EXPECT_EQ(ad->IsLoaded(), std::string(c.answer) == "loaded");
    // In the last case this reaches about 4 s from the load, beyond the 3 s its answer takes, so a
    // late answer following the timeout would be counted here.
    Seconds(2);
    EXPECT_EQ(r.events.size(), 1u) << "one answer to one load";
  }
}

TEST_F(HouseAds, ZeroLatencyStillAnswersOnALaterFrame) {
  net().behaviour.loadSeconds = 0;
  Recorder r;
  auto ad = net().CreateRewarded("unit");
  r.Watch(*ad);
  ad->Load();
  EXPECT_TRUE(r.events.empty());
  Frames(1);
  EXPECT_EQ(r.events, std::vector<std::string>{"loaded"});
}

TEST_F(HouseAds, ARewardedAdvertEarnsOnlyOnceItHasRunItsLength) {
  {
    SCOPED_TRACE("watched to the end");
    Recorder r;
    auto ad = ShowRewarded(r);
    HouseAdCard* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->rewarded);
    EXPECT_FALSE(card->Close()) << "no close before the countdown";
    // Long enough for the reward, while the block below shows that the card can already be closed
    // at 3.05 s without earning. Closing and earning therefore have separate times.
    Seconds(5.1);
    EXPECT_TRUE(card->earned);
    ASSERT_TRUE(card->Close());
    // The closing is reported on a later frame too, and the card is gone by then.
    Frames(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "earned 1", "closed"}));
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(ad->IsLoaded()) << "an advert is shown once";
  }
  {
    SCOPED_TRACE("closed as soon as the close button is up");
    Recorder r;
    auto ad = ShowRewarded(r);
    Seconds(3.05);
    ASSERT_NE(Card(), nullptr);
    ASSERT_TRUE(Card()->closeShown);
    ASSERT_TRUE(Card()->Close());
    // Runs on to about 6 s after the show, past the point where the reward was earned above, to
    // prove that a closed card earns nothing later.
    Seconds(3);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  }
}

TEST_F(HouseAds, ShowingCanFail) {
  Recorder r;
  auto ad = net().CreateRewarded("unit");
  r.Watch(*ad);
  // Showing too soon is answered with an event and does not spoil the advert: the same object is
  // loaded next.
  ad->Show();
  Frames(1);
  EXPECT_EQ(r.events, std::vector<std::string>{"failedToShow notReady"}) << "not loaded yet";

  ad->Load();
  Seconds(0.6);
  // At 1 the show fails even for a loaded advert. It must go back to 0 before the part below,
  // whose first card has to open.
  net().behaviour.showFailure = 1;
  ad->Show();
  Frames(1);
  EXPECT_EQ(r.events.back(), "failedToShow showFailed");
  EXPECT_EQ(Card(), nullptr);

  // One card at a time.
  net().behaviour.showFailure = 0;
  Recorder first, second;
  auto a = ShowRewarded(first);
  // The first card is still up, since nothing closes it, so the second show is refused and the
  // first advert sees no further event.
  auto b = ShowRewarded(second);
  EXPECT_EQ(second.events.back(), "failedToShow showFailed");
  EXPECT_EQ(first.events.back(), "opening");
}

TEST_F(HouseAds, TheSimulatedViewerClosesAfterItsTimeOrAtTheFirstChance) {
  net().behaviour.simulatedViewer = true;
  // Counted from the show: after 5.9 s the reward is earned but the card is still open, and 0.2 s
  // later it is closed.
  net().behaviour.closeAfterSeconds = 6;
  Recorder patient;
  auto first = ShowRewarded(patient);
  Seconds(5.9);
  EXPECT_EQ(patient.events.back(), "earned 1");
  Seconds(0.2);
  EXPECT_EQ(patient.events.back(), "closed");

  // This overrides the six seconds above: the card is closed within 3.1 s, before the reward is
  // due.
  net().behaviour.closeEarly = 1;
  Recorder hasty;
  auto second = ShowRewarded(hasty);
  Seconds(3.1);
  EXPECT_EQ(hasty.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(HouseAds, ABannerShowsOnceLoadedAndHidesWhenAsked) {
  auto banner = net().CreateBanner("unit", AdSize::AnchoredAdaptive(1920, 1080), AdPosition::Bottom);
  std::vector<std::string> failures;
  banner->OnBannerAdLoadFailed.Add([&failures](const AdError& e) { failures.push_back(e.message); });
  // Asking before the load is remembered: the banner stays hidden until it has loaded and then
  // appears without a second call.
  banner->Show();
  banner->Load();
  EXPECT_FALSE(banner->IsShown());
  Seconds(0.6);
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_TRUE(banner->IsShown()) << "asked before it loaded";
  banner->Hide();
  EXPECT_FALSE(banner->IsShown());
  banner->Show();
  EXPECT_TRUE(banner->IsShown());
  banner.reset();
  Frames(1);

  net().behaviour.fill = 0;
  auto empty = net().CreateBanner("unit", AdSize::AnchoredAdaptive(1920, 1080), AdPosition::Bottom);
  empty->OnBannerAdLoadFailed.Add([&failures](const AdError& e) { failures.push_back(e.message); });
  empty->Load();
  empty->Show();
  Seconds(0.6);
  // Both banners write to the same list, so a single entry also shows that the first one reported
  // no failure.
  EXPECT_EQ(failures, std::vector<std::string>{"no banner to show"});
  EXPECT_FALSE(empty->IsShown());
}

TEST_F(HouseAds, BehaviourSetByNameMeetsTheSettingsChecks) {
  std::vector<std::string> errors;
  int token = Log::Subscribe([&errors](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });
  struct Case {
    const char* name;
    double value;
    const char* says;  // empty: taken
  } cases[] = {
      {"fill", 0.25, ""},
      {"fill", 1.5, "adverts.network.fill: expected 0 to 1, got 1.5"},
      {"loadSeconds", -1, "adverts.network.loadSeconds: expected 0 to 3600, got -1"},
      {"closeEarly", -0.1, "adverts.network.closeEarly: expected 0 to 1"},
      {"latency", 1, "unknown field adverts.network.latency"},
  };
  for (const Case& c : cases) {
    errors.clear();
    // A copy taken before the call, to show that a refused value leaves the behaviour as it was.
    AdvertNetworkSettings before = net().behaviour;
    bool taken = HouseAdNetwork::Set(c.name, c.value);
    EXPECT_EQ(taken, std::string(c.says).empty()) << c.name << " " << c.value;
    if (taken) continue;
    ASSERT_EQ(errors.size(), 1u) << c.name;
    // A substring match lets a case quote just the start of a message, as the one for closeEarly
    // does.
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    EXPECT_EQ(net().behaviour.fill, before.fill);
    EXPECT_EQ(net().behaviour.loadSeconds, before.loadSeconds);
    EXPECT_EQ(net().behaviour.closeEarly, before.closeEarly);
  }
  EXPECT_EQ(net().behaviour.fill, 0.25);
  // The listener refers to the local errors vector, so it has to go before that vector does.
  Log::Unsubscribe(token);
}

TEST_F(HouseAds, AResetDropsWhatIsOnItsWay) {
  Recorder r;
  auto ad = net().CreateInterstitial("unit");
  r.Watch(*ad);
  ad->Load();
  net().behaviour.fill = 0.5;
  Engine::Get().Reset();
  EXPECT_EQ(net().behaviour.fill, Settings::Current().adverts.network.fill) << "behaviour back from the settings";
  // Longer than both the load time of 0.5 s and the timeout of 2 s the load was begun with, so
  // neither its answer nor its timeout survived the reset.
  Seconds(3);
  EXPECT_TRUE(r.events.empty());
}

}  // namespace
}  // namespace kr
