// The title screen as a player uses it: start, the sound switch, deleting the save behind its question,
// the links, share and review reaching the platform with the right text and addresses, the prompt, the backdrop.
#include "flow/FlowTestSupport.h"

#include <memory>

#include "flow/TitleCamera.h"
#include "flow/TitleController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/Browser.h"
#include "platform/store/ReviewService.h"
#include "platform/store/ShareSheet.h"
#include "scenes/room/RoomLoader.h"
#include "sound/BGMManager.h"
#include "tutorial/Tutorial.h"

namespace {

// Shared record of what reaches the platform. The fixture owns it and the three recorders hold
// only raw pointers to it, so TearDown clears the installed services before the record goes away.
struct Calls {
  std::vector<std::string> opened;
  std::vector<std::pair<std::string, std::string>> shared;
  int requests = 0;
  std::vector<std::string> launches;
  std::string refuse;  // the error a review request gets; "" grants it
};

struct RecordingBrowser : kr::Browser {
  Calls* calls;
  explicit RecordingBrowser(Calls* c) : calls(c) {}
  void OpenAddress(const std::string& a) override { calls->opened.push_back(a); }
};
struct RecordingShare : kr::ShareSheet {
  Calls* calls;
  explicit RecordingShare(Calls* c) : calls(c) {}
  void ShareText(const std::string& t, const std::string& a) override { calls->shared.emplace_back(t, a); }
};
struct RecordingReview : kr::ReviewService {
  Calls* calls;
  explicit RecordingReview(Calls* c) : calls(c) {}
  // The operation becomes ready half a second of unscaled time after the request. Its error is
  // copied from refuse here, so a change to refuse affects later requests only. The counter rises
  // before the text is built, so the first request carries "flow 1".
  std::shared_ptr<kr::ReviewOperation> RequestReviewFlow() override {
    auto op = std::make_shared<kr::ReviewOperation>();
    op->readyAt = kr::Time::unscaledTime() + 0.5f;
    op->error = calls->refuse;
    op->info = "flow " + std::to_string(++calls->requests);
    return op;
  }
  // Records the launch at once. The info handed back is the text made by the request, which lets a
  // test match each launch to its request.
  std::shared_ptr<kr::ReviewOperation> LaunchReviewFlow(const std::string& info) override {
    calls->launches.push_back(info);
    return std::make_shared<kr::ReviewOperation>();
  }
};

class TitleTest : public flowtest::BootedGame {
 protected:
  void SetUp() override {
    BootedGame::SetUp();
    kr::Browser::Set(std::make_unique<RecordingBrowser>(&calls));
    kr::ShareSheet::Set(std::make_unique<RecordingShare>(&calls));
    // The factory builds a fresh recorder whenever it is called, but all of them write to the same
    // record, so request numbers carry on from one review press to the next.
    kr::ReviewService::SetFactory([this] { return std::make_unique<RecordingReview>(&calls); });
  }
  // The recorders and the factory point into this fixture, so they are taken out before the base
  // class tears the game down.
  void TearDown() override {
    kr::Browser::Set(nullptr);
    kr::ShareSheet::Set(nullptr);
    kr::ReviewService::SetFactory(nullptr);
    BootedGame::TearDown();
  }
  // Returns whichever scene is active, not necessarily the title; once another scene has loaded,
  // the lookups below search that one.
  static kr::Scene& Title() { return *kr::SceneManager::Get().GetActiveScene(); }
  // Looked up afresh on each call, because a load of "Title" builds a new controller and a pointer
  // kept from before it must not be used.
  static TitleController* Controller() {
    kr::Node* n = Title().Find("TitleController");
    return n ? n->GetComponent<TitleController>() : nullptr;
  }
  static kr::Node* Button(const std::string& name) { return Title().FindDeep(name); }
  Calls calls;
};

}  // namespace

TEST_F(TitleTest, TheTutorialButtonOpensTheTutorialAndNotTheStartUnderIt) {
  Tutorial* tutorial = Tutorial::Find();
  ASSERT_NE(tutorial, nullptr) << "the tutorial lives on the persistent root";
  EXPECT_FALSE(tutorial->GetNode()->IsActiveInHierarchy());
  Tap(Button("TutorialButton"));
  EXPECT_TRUE(tutorial->GetNode()->IsActiveInHierarchy());
  // Counting the log line shows that one tap opened the tutorial once, which the active flag alone
  // cannot tell.
  EXPECT_EQ(Count("Tutorial Open"), 1);
  EXPECT_FALSE(Controller()->started) << "the tap went to the button, not the start area under it";
}

TEST_F(TitleTest, StartAsksForTheCourseSelectOnceAndThePromptStopsBlinking) {
  TitleController* title = Controller();
  ASSERT_NE(title, nullptr);
  // The source may have played before the test began, so later checks compare with this starting
  // count.
  uint64_t sounds = BGMManager::In->seAudio->PlayCount();
  Tap(Button("StartArea"));
  EXPECT_TRUE(title->started);
  EXPECT_EQ(Loading(), "CourseSelect");
  Tap(Button("StartArea"));  // the rising cover takes this tap
  EXPECT_EQ(Count("TitleController OnStart"), 1);
  // Calling the handler directly gets past the cover that blocks the tap. It logs and plays the
  // sound again, yet must not lead to a second scene request.
  title->OnStart();  // pressed again all the same
  EXPECT_EQ(Count("TitleController OnStart"), 2);
  EXPECT_EQ(BGMManager::In->seAudio->PlayCount(), sounds + 2) << "the sound plays again";
  // Held as a Ref and not a raw pointer, because the title may be replaced while the frames below
  // run; the later check depends on the Ref testing false once the text is gone.
  kr::Ref<kr::Text> prompt = title->startBtnTxt;
  Frames(40);  // past the next blink, before the cover has risen and the load starts
  ASSERT_TRUE(prompt);
  EXPECT_FALSE(prompt->GetNode()->activeSelf()) << "hidden once started";
  Frames(20);
  // Hidden for as long as the title is there (the course select may have replaced it by now).
  EXPECT_TRUE(!prompt || !prompt->GetNode()->activeSelf());
  Frames(60);
  // Only the first request reached the scene manager, whether or not the build has the course select yet.
  int arrivals = Count("Scene 'CourseSelect' couldn't be loaded") +
                 (kr::SceneManager::Get().GetActiveSceneName() == "CourseSelect" ? 1 : 0);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(TitleTest, ThePromptIsShownHalfASecondAndHiddenHalfASecond) {
  kr::Node* prompt = Controller()->startBtnTxt->GetNode();
  // The first flip came in the first frame of the scene, which the boot ran.
  std::vector<int> flips;
  // Only the gaps between flips are measured, since the first one seen depends on where the boot
  // left the blink. A flip every 30 frames gives about 5 in 150, so asking for 4 leaves room for a
  // late first one.
  bool last = prompt->activeSelf();
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    if (prompt->activeSelf() != last) {
      flips.push_back(frame);
      last = prompt->activeSelf();
    }
  }
  ASSERT_GE(flips.size(), 4u);
  // One frame of tolerance, because a half second summed from frame times can end one frame early
  // or late.
  for (size_t i = 1; i < flips.size(); ++i) EXPECT_NEAR(flips[i] - flips[i - 1], 30, 1) << "flip " << i;
}

TEST_F(TitleTest, TheSoundSwitchFlipsLabelAndListenerAndTheTitleReappliesIt) {
  TitleController* title = Controller();
  EXPECT_EQ(title->soundBtnTxt->text, "Sound : ON");
  EXPECT_EQ(kr::AudioListener::volume, 1.0f);
  Tap(Button("SoundButton"));
  EXPECT_TRUE(GlobalDatas::soundOff);
  EXPECT_EQ(title->soundBtnTxt->text, "Sound : OFF");
  EXPECT_EQ(kr::AudioListener::volume, 0.0f);

  // Back on the title from elsewhere: the switch in memory is applied again.
  kr::AudioListener::volume = 1.0f;
  // The volume was raised by hand just above, so a 0 after the load can only come from the new
  // title. The load also replaces the controller, so title is not used past this point.
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("Title"));
  Frames(1);
  EXPECT_EQ(Controller()->soundBtnTxt->text, "Sound : OFF");
  EXPECT_EQ(kr::AudioListener::volume, 0.0f);

  Tap(Button("SoundButton"));
  EXPECT_FALSE(GlobalDatas::soundOff);
  EXPECT_EQ(Controller()->soundBtnTxt->text, "Sound : ON");
  EXPECT_EQ(kr::AudioListener::volume, 1.0f);
}

TEST_F(TitleTest, SavedDataGoesOnlyAfterYesAndLeavesTheRecordsInMemoryQualityAndSound) {
  const std::string record = R"({"hole":1,"par":3,"score":2,"diff":-1,"level":3})";
  // The first pair is spelled out so that the braced pairs after it can take its type.
  for (auto [key, value] : {std::pair{"Coin", 50}, {"CourseProgress", 4}, {"CourseProgressTwo", 2}, {"Tutorialed", 1},
                            {"Quality", 2}, {"Removeads", 1}, {"LuxuryHome", 1}, {"DiamondCount", 7}})
    kr::Prefs::SetInt(key, value);
  kr::Prefs::SetString("FreePlay0", record);
  GlobalDatas::Load();
  GlobalDatas::soundOff = true;
  // These baselines are taken after the seeded store is loaded, so they show the state just before
  // the question is asked.
  int quality = kr::QualitySettings::GetQualityLevel();
  int diamonds = GlobalDatas::diamond_count;
  const int keys = kr::Prefs::Count();
  // The same question node serves both rounds below, No and then Yes, as the title is not reloaded
  // in between.
  kr::Node* question = Controller()->saveDelQuestion.Get();
  ASSERT_NE(question, nullptr);
  EXPECT_FALSE(question->activeSelf());

  Tap(Button("SaveDelButton"));
  EXPECT_TRUE(question->activeSelf());
  EXPECT_EQ(kr::Prefs::Count(), keys) << "asking deletes nothing";
  Tap(Button("StartArea"));  // the question covers the screen
  EXPECT_FALSE(Controller()->started);
  Tap(Button("NoButton"));
  EXPECT_FALSE(question->activeSelf());
  EXPECT_EQ(kr::Prefs::Count(), keys);
  EXPECT_EQ(GlobalDatas::coin_count, 50);

  Tap(Button("SaveDelButton"));
  Tap(Button("YesButton"));
  EXPECT_FALSE(question->activeSelf());
  // The whole store is emptied, including keys such as "Quality" whose values live on in memory,
  // as the last checks show.
  EXPECT_EQ(kr::Prefs::Count(), 0);
  EXPECT_EQ(GlobalDatas::coin_count, 0);
  EXPECT_EQ(GlobalDatas::course_one_progress, 0);
  EXPECT_EQ(GlobalDatas::course_two_progress, 0);
  EXPECT_FALSE(GlobalDatas::GetRemovead());
  // The load from an empty store keeps what is in memory until the next launch.
  EXPECT_EQ(GlobalDatas::freeplay_results[0].score, 2);
  EXPECT_EQ(GlobalDatas::diamond_count, diamonds);
  EXPECT_EQ(kr::QualitySettings::GetQualityLevel(), quality);
  EXPECT_TRUE(GlobalDatas::soundOff);
}

TEST_F(TitleTest, LinksShareAndReviewReachThePlatformWithTheAddressesOfTheSettings) {
  // This is a copy, so the new addresses take effect only with SetCurrent.
  kr::Settings s = kr::Settings::Current();
  s.links.introductionPage = "https://maker.test/intro";
  s.links.policyPage = "https://maker.test/";
  s.links.storePage = "https://store.test/kestrune";
  kr::Settings::SetCurrent(s);

  Tap(Button("LinkButton"));
  Tap(Button("PolicyButton"));
  EXPECT_EQ(calls.opened, (std::vector<std::string>{"https://maker.test/intro", "https://maker.test/"}));
  Tap(Button("ShareButton"));
  ASSERT_EQ(calls.shared.size(), 1u);
  EXPECT_EQ(calls.shared[0].first, "Kestrune");
  EXPECT_EQ(calls.shared[0].second, "https://store.test/kestrune");

  Tap(Button("ReviewButton"));
  EXPECT_EQ(calls.requests, 1);
  EXPECT_TRUE(calls.launches.empty()) << "the launch waits for the request";
  // The request is ready after half a second, which is 30 frames; 40 frames leave a margin for the
  // launch to follow.
  Frames(40);
  EXPECT_EQ(calls.launches, std::vector<std::string>{"flow 1"});

  // Two quick presses are two requests of their own; a refused request launches nothing, quietly.
  Tap(Button("ReviewButton"));
  Tap(Button("ReviewButton"));
  Frames(40);
  EXPECT_EQ(calls.requests, 3);
  EXPECT_EQ(calls.launches, (std::vector<std::string>{"flow 1", "flow 2", "flow 3"}));
  // Set before the tap, because the recorder reads it at the moment of the request.
  calls.refuse = "no review for this install";
  size_t errors = log.size();
  Tap(Button("ReviewButton"));
  Frames(40);
  EXPECT_EQ(calls.requests, 4);
  // Four requests but still three launches: the refused one was counted and went no further.
  EXPECT_EQ(calls.launches.size(), 3u);
  EXPECT_EQ(log.size(), errors) << "a refusal writes nothing";
}

TEST_F(TitleTest, AnAddressThatIsNotAWebPageNeverReachesTheBrowser) {
  kr::Settings s = kr::Settings::Current();
  s.links.introductionPage = "file:///etc/passwd";
  s.links.policyPage = "https://maker.test/; rm -rf ~";
  kr::Settings::SetCurrent(s);
  // The handlers are called directly, so the check covers the address test itself and not the tap.
  // The second address begins like a web page but goes on with a space and a command, and must be
  // refused as a whole.
  Controller()->OnLinkButton();
  Controller()->OnPolicyButton();
  EXPECT_TRUE(calls.opened.empty());
  EXPECT_EQ(Count("Browser: not opening \"file:///etc/passwd\": not an http or https address"), 1);
  // The shorter text is part of both refusals, so it counts 2 where the full message above counts
  // 1.
  EXPECT_EQ(Count("not an http or https address"), 2);
}

TEST_F(TitleTest, TheCoinFieldSetsCoinsOnlyFromAWholeNumber) {
  struct Case {
    const char* text;
    int coins;
  };
  // Coins start at 5 in each case, so an expected 5 means the text was refused. "12x" is refused
  // although it begins with digits, and "0" shows that zero is accepted and not mistaken for a
  // failure.
  for (Case c : {Case{"70", 70}, Case{"", 5}, Case{"abc", 5}, Case{"12x", 5}, Case{"999", 999}, Case{"0", 0}}) {
    SCOPED_TRACE(c.text);
    GlobalDatas::coin_count = 5;
    Controller()->SetCoinCount(c.text);
    EXPECT_EQ(GlobalDatas::coin_count, c.coins);
  }
  // The -1 is the default for a missing key, so getting it back proves that "Coin" was never
  // written.
  EXPECT_EQ(kr::Prefs::GetInt("Coin", -1), -1) << "written to the store only by the next save";
}

TEST_F(TitleTest, TheCoinFieldIsShownInDebugModeOnly) {
  kr::Node* field = Button("CoinField");
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->IsActiveInHierarchy());
  // The flag is set before the title is loaded again; nothing here promises that a title already
  // open reacts to it.
  GlobalDatas::debugOn = true;
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("Title"));
  Frames(1);
  EXPECT_TRUE(Button("CoinField")->IsActiveInHierarchy());
}

TEST_F(TitleTest, TheBackdropCameraCirclesInsideTheRoomAndKeepsMoving) {
  auto* orbit = Title().Find("Main Camera")->GetComponent<TitleCamera>();
  ASSERT_NE(orbit, nullptr);
  kr::Vec3 before = orbit->GetNode()->GetPosition();
  Frames(60);
  EXPECT_GT(glm::distance(orbit->GetNode()->GetPosition(), before), 1.0f);
  kr::Vec3 look = glm::normalize(orbit->center - orbit->GetNode()->GetPosition());
  // Both vectors have length 1, so a dot product near 1 means the camera faces the centre of its
  // circle.
  EXPECT_NEAR(glm::dot(orbit->GetNode()->Forward(), look), 1.0f, 1e-3f);

  // The whole circle, against the walls and ceiling of the room the title shows.
  TitleCamera path;
  // The orbit belongs to the title, which the load below replaces, so its settings are copied into
  // a loose TitleCamera that needs no node to compute positions.
  path.center = orbit->center;
  path.radius = orbit->radius;
  path.height = orbit->height;
  path.degreesPerSecond = orbit->degreesPerSecond;
  path.startDegrees = orbit->startDegrees;
  // Static, so the scene builder can fill it without a capture and it stays valid for as long as
  // the builder is registered.
  static RoomInfo room;
  kr::SceneManager::Get().RegisterScene("TitleRoomProbe", [](kr::Scene& scene) {
    std::string error;
    ASSERT_TRUE(LoadRoom(scene, "Hole1_1", room, error)) << error;
  });
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("TitleRoomProbe"));
  // One turn takes 360 / degreesPerSecond seconds; at 6 degrees a second that would be 60 samples,
  // one for each second. Every sample must keep more than 2 units from both bounds on each axis.
  for (float t = 0; t < 360.0f / path.degreesPerSecond; t += 1.0f) {
    kr::Vec3 p = path.PositionAt(t);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GT(p[axis], room.roomMin[axis] + 2.0f) << "t " << t << " axis " << axis;
      EXPECT_LT(p[axis], room.roomMax[axis] - 2.0f) << "t " << t << " axis " << axis;
    }
  }
}


TEST_F(TitleTest, ThePromptAppearsOnTheTitlesFirstFrame) {
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("Title"));
  // No frame has run since the load, so this sees the prompt exactly as the scene builder left it.
  kr::Node* prompt = Controller()->startBtnTxt->GetNode();
  EXPECT_FALSE(prompt->activeSelf()) << "built hidden, so the first flip shows it";
  Frames(1);
  EXPECT_TRUE(prompt->activeSelf());
}
