// The between-hole scene: where it sends the player, the wait for the advert, its time limit and a late report.
#include "flow/FlowTestSupport.h"

#include "flow/Interstitial.h"
#include "platform/core/Node.h"
#include "services/MobileAdsManager.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace {

// The state the between-hole scene reads, and the scene it is expected to ask for.
struct Route {
  GlobalDatas::MyPlayMode mode;
  int hole, course;
  const char* scene;
};

// Every row of the routing, in the order it is tested, and what lies past each edge.
const Route kRoutes[] = {
    {GlobalDatas::MyPlayMode::championship, 5, 1, "Hole1_5"},
    {GlobalDatas::MyPlayMode::championship, 9, 1, "Hole1_9"},
    {GlobalDatas::MyPlayMode::championship, 5, 2, "Hole2_5"},
    {GlobalDatas::MyPlayMode::championship, 10, 1, "CourseSelect"},
    {GlobalDatas::MyPlayMode::championship, 10, 2, "CourseSelect"},
    {GlobalDatas::MyPlayMode::championship, 3, 3, "CourseSelect"},
    {GlobalDatas::MyPlayMode::freeplay, 10, 1, "HoleSelectLuxury"},
    {GlobalDatas::MyPlayMode::freeplay, 10, 2, "HoleSelectLuxury"},
    {GlobalDatas::MyPlayMode::freeplay, 3, 1, "HoleSelect"},
    {GlobalDatas::MyPlayMode::freeplay, 7, 2, "HoleSelectCourseTwo"},
    {GlobalDatas::MyPlayMode::freeplay, 4, 3, "HoleSelectLuxury"},
    {GlobalDatas::MyPlayMode::non, 2, 1, "HoleSelect"},
};

// Adds the ways into the between-hole scene. A test sets up the round with Enter and steps frames
// itself, since loading alone does not start the scene; Loading() then tells where the player is
// being sent.
class InterstitialTest : public flowtest::BootedGame {
 protected:
  void Enter(const Route& r, bool adsRemoved) {
    GlobalDatas::play_mode = r.mode;
    GlobalDatas::select_hole_number = r.hole;
    GlobalDatas::select_course_number = r.course;
    // The entry is only ever written here, never cleared. It is gone again after Boot, which
    // empties the store.
    if (adsRemoved) kr::Prefs::SetInt("Removeads", 1);
    ASSERT_TRUE(kr::SceneManager::Get().LoadScene("Interstitial"));
  }
  // The network's behaviour comes from the settings at each engine reset: boot again to apply them.
  void BootWith(const kr::Settings& s) {
    kr::Settings::SetCurrent(s);
    Boot();
    // Lines from booting are dropped, so that counts cover only what the test does.
    log.clear();
  }
};

}  // namespace

TEST_F(InterstitialTest, AReportInTheManagersSlotEndsTheWaitWhicheverKindItIs) {
  for (bool earned : {false, true}) {
    SCOPED_TRACE(earned ? "earned" : "closed");
    Boot();
    log.clear();
    Enter({GlobalDatas::MyPlayMode::championship, 4, 2, "Hole2_4"}, false);
    // Long enough for the scene to ask for the advert, and short enough for it to be still open.
    Frames(20);
    EXPECT_EQ(Count("MobileAdsManager WatchInterstitialAd"), 1);
    EXPECT_EQ(Loading(), "") << "the advert is still showing";
    // `Fix` is where the manager keeps the callback it was given. Calling it directly stands for
    // the advert's end, whichever result it brings.
    ASSERT_TRUE(MobileAdsManager::In && MobileAdsManager::In->Fix);
    MobileAdsManager::In->Fix(earned ? MobileAdsManager::Result::Earned : MobileAdsManager::Result::Closed);
    Frames(1);
    EXPECT_EQ(Loading(), "Hole2_4");
    // The line shows whether the mode is championship and then the hole number.
    EXPECT_EQ(Count("!!!True   4"), 1);
  }
}

TEST_F(InterstitialTest, TheHouseAdvertClosingEndsTheWait) {
  kr::Settings s = kr::Settings::Current();
  // Loading for 0.2 s and closing after 1.0 s come to about 1.2 s, or 72 frames, well under the
  // 180 allowed below.
  s.adverts.network.loadSeconds = 0.2;
  s.adverts.network.simulatedViewer = true;
  s.adverts.network.countdownSeconds = 0.5;
  s.adverts.network.closeAfterSeconds = 1.0;
  s.adverts.network.closeEarly = 0.0;
  BootWith(s);
  Enter({GlobalDatas::MyPlayMode::freeplay, 3, 1, "HoleSelect"}, false);
  // The count stops the loop after 600 frames, or 10 seconds, so a wait that never ends fails the
  // test instead of hanging it.
  int frames = 0;
  while (Loading().empty() && frames < 600) Frames(1), frames++;
  EXPECT_EQ(Loading(), "HoleSelect");
  EXPECT_LT(frames, 60 * 3) << "closed by its viewer well before the time limit";
  EXPECT_EQ(Count("MobileAdsManager HandleInterstitialAdClosed"), 1);
  // This is the line logged when the time limit runs out, so none may appear when the advert
  // closed by itself.
  EXPECT_EQ(Count("no advert report after"), 0);
}

TEST_F(InterstitialTest, WithAdvertsRemovedEachRowIsRequestedOnTheFirstFrameWithoutAnAdvert) {
  for (const Route& r : kRoutes) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(static_cast<int>(r.mode)) + ", hole " + std::to_string(r.hole) +
                 ", course " + std::to_string(r.course));
    // Every row needs a new boot, because the row before has left a scene change under way.
    Boot();
    log.clear();
    Enter(r, true);
    EXPECT_EQ(Loading(), "") << "nothing before the scene starts";
    Frames(1);
    EXPECT_EQ(Loading(), r.scene);
    EXPECT_EQ(Count("MobileAdsManager WatchInterstitialAd"), 0);
    // With adverts removed the scene goes straight to the route and never enters the wait that
    // logs this line.
    EXPECT_EQ(Count("Interstitial Progress"), 0);
  }
}

TEST_F(InterstitialTest, WithNoAdvertManagerEachRowIsRequestedAtTheEndOfTheFirstFrameWithItsLogLine) {
  for (const Route& r : kRoutes) {
    SCOPED_TRACE(r.scene);
    Boot();
    ASSERT_TRUE(MobileAdsManager::In);
    kr::Node::Destroy(MobileAdsManager::In.Get());
    // The destroyed manager is gone after a frame, and only then does its reference test as empty.
    Frames(1);
    ASSERT_FALSE(MobileAdsManager::In);
    log.clear();
    Enter(r, false);
    Frames(1);
    EXPECT_EQ(Loading(), r.scene);
    EXPECT_EQ(Count("Interstitial Progress"), 1);
    EXPECT_EQ(Count("no MobileAdsManager; going on as after a closed advert"), 1);
    // Only championship logs True; freeplay and `non` both log False.
    bool champ = r.mode == GlobalDatas::MyPlayMode::championship;
    EXPECT_EQ(Count(std::string("!!!") + (champ ? "True" : "False") + "   " + std::to_string(r.hole)), 1);
  }
}

TEST_F(InterstitialTest, AReportEndsTheWaitAndTheSceneRoutesOnceAtTheEndOfThatFrame) {
  Enter({GlobalDatas::MyPlayMode::freeplay, 3, 1, "HoleSelect"}, false);
  // Half a second passes with no report, so the scene must still be waiting.
  Frames(30);
  EXPECT_EQ(Loading(), "") << "waiting for the advert";
  auto* scene = kr::SceneManager::Get().GetActiveScene();
  auto* self = scene->Find("Interstitial")->GetComponent<Interstitial>();
  ASSERT_NE(self, nullptr);
  // Makes the callback that the manager would hold and calls it at once, so the test does not
  // depend on the advert's own timing.
  Interstitial::Report(kr::Ref<Interstitial>(self))(MobileAdsManager::Result::Closed);
  Frames(1);
  EXPECT_EQ(Loading(), "HoleSelect");
  EXPECT_EQ(Count("!!!False   3"), 1);
  // Five more seconds give the real advert time to close and report as well; that second report
  // must not route again.
  Frames(300);
  EXPECT_EQ(Count("!!!False"), 1) << "routed once, even when the advert closes later";
}

TEST_F(InterstitialTest, NoReportGoesOnAtTheTimeLimitEvenWithTheGamePaused) {
  kr::Settings s = kr::Settings::Current();
  s.adverts.network.loadSeconds = 0.5;
  s.adverts.network.closeAfterSeconds = 3.0;
  s.adverts.network.noAnswer = 1.0;  // the advert's load never answers
  // The network's own timeout is set far beyond the scene's limit, so it cannot be what ends the
  // wait.
  s.adverts.network.loadTimeoutSeconds = 60.0;
  s.interstitial.waitPastAdvertSeconds = 2.0;
  BootWith(s);
  // The limit is the sum of loading, showing and the extra wait: 0.5 + 3.0 + 2.0 = 5.5 seconds.
  EXPECT_FLOAT_EQ(Interstitial::TimeLimit(), 5.5f);
  Enter({GlobalDatas::MyPlayMode::championship, 2, 1, "Hole1_2"}, false);
  // The hole before may have left the game paused; the limit counts real time.
  kr::Time::SetTimeScale(0.0f);
  Frames(1);
  // Unscaled time goes on while the time scale is 0. Scaled time would stand still and the wait
  // would never end.
  const float start = kr::Time::unscaledTime();
  while (Loading().empty() && kr::Time::unscaledTime() - start < 10.0f) Frames(1);
  EXPECT_EQ(Loading(), "Hole1_2");
  // The tolerance of 0.05 s is three frames.
  EXPECT_NEAR(kr::Time::unscaledTime() - start, 5.5f, 0.05f);
  EXPECT_EQ(Count("MobileAdsManager WatchInterstitialAd"), 1);
  EXPECT_EQ(Count("no advert report after"), 1);
  EXPECT_EQ(Count("!!!True   2"), 1);
}

TEST_F(InterstitialTest, AReportAfterTheSceneHasGoneTouchesNothing) {
  Enter({GlobalDatas::MyPlayMode::freeplay, 3, 1, "HoleSelect"}, false);
  Frames(2);
  auto* self = kr::SceneManager::Get().GetActiveScene()->Find("Interstitial")->GetComponent<Interstitial>();
  ASSERT_NE(self, nullptr);
  // The manager keeps the last callback it was given; the scene changes while the advert still shows.
  std::function<void(MobileAdsManager::Result)> kept = Interstitial::Report(kr::Ref<Interstitial>(self));
  // Loading the title destroys the component, so `self` must not be used from here on. The
  // callback was given a reference that can tell the object is gone, not the bare pointer.
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("Title"));
  Frames(2);
  kept(MobileAdsManager::Result::Closed);
  // Both results are tried, since either may be what arrives late.
  kept(MobileAdsManager::Result::Earned);
  Frames(2);
  EXPECT_EQ(kr::SceneManager::Get().GetActiveSceneName(), "Title");
  // No routing line at all may appear, whatever the mode or hole.
  EXPECT_EQ(Count("!!!"), 0);
  EXPECT_EQ(Loading(), "");
}

TEST_F(InterstitialTest, TheWaitSettingIsCheckedAndABadValueKeepsTheDefault) {
  // One value is out of range and the other has the wrong type; each must give exactly one problem
  // that names the file and the setting.
  for (const char* bad : {R"({"interstitial": {"waitPastAdvertSeconds": -1}})",
                          R"({"interstitial": {"waitPastAdvertSeconds": "long"}})"}) {
    SCOPED_TRACE(bad);
    kr::Settings s;
    std::vector<std::string> problems = s.ApplyJson(nlohmann::json::parse(bad), "user.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("user.json: interstitial.waitPastAdvertSeconds: expected"), std::string::npos)
        << problems[0];
    // Compared with a newly made Settings, so the test still holds if the default is changed.
    EXPECT_EQ(s.interstitial.waitPastAdvertSeconds, kr::Settings{}.interstitial.waitPastAdvertSeconds);
  }
  kr::Settings s;
  // A good value reports nothing and is taken over, which shows that the check does not simply
  // refuse everything.
  EXPECT_TRUE(s.ApplyJson(nlohmann::json::parse(R"({"interstitial": {"waitPastAdvertSeconds": 12}})"), "f").empty());
  EXPECT_EQ(s.interstitial.waitPastAdvertSeconds, 12.0);
}

TEST_F(InterstitialTest, TheCardUnderTheAdvertSaysWhereThePlayerGoes) {
  struct Case {
    Route route;
    const char* line;
  };
  // One row for each kind of destination: another hole, a course that is finished, and the hole
  // list in freeplay.
  for (Case c : {Case{{GlobalDatas::MyPlayMode::championship, 5, 2, "Hole2_5"}, "Up next: hole 5"},
                 Case{{GlobalDatas::MyPlayMode::championship, 10, 1, "CourseSelect"}, "Course complete"},
                 Case{{GlobalDatas::MyPlayMode::freeplay, 3, 1, "HoleSelect"}, "Back to the holes"}}) {
    SCOPED_TRACE(c.line);
    log.clear();
    Enter(c.route, true);
    // No frame has run yet, so the card must already be there when the scene has loaded.
    kr::Node* next = kr::SceneManager::Get().GetActiveScene()->FindDeep("Next");
    ASSERT_NE(next, nullptr) << "the screen was built";
    EXPECT_EQ(next->GetComponent<kr::Text>()->text, c.line);
    EXPECT_EQ(Count("Interstitial.json"), 0);
  }
}
