// Starting the game: the boot scene's persistent root, the stored quality level and the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "flow/DontDestroy.h"
#include "flow/Transition.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sound/BGMManager.h"
#include "state/GlobalDatas.h"

namespace kr::test {
namespace {

// Starts the game through its real boot scene, with an empty store in memory and GlobalDatas left
// for that scene to set up. Only warnings are collected, since the quality test has to tell a
// corrected value from a good one.
class BootTest : public testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Prefs::Close();                     // an empty store in memory
    GlobalDatas::ResetForTests(false);  // the boot scene sets it up
    token = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Warning) warnings.push_back(m);
    });
  }
  void TearDown() override {
    Log::Unsubscribe(token);
    Engine::Get().Reset();
    Prefs::Close();
    GlobalDatas::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }
  std::vector<std::string> warnings;
  int token = 0;
};

// A missing level counts as 0, and levels 0 to 2 are used as stored. Those outside are moved to
// the nearest end with one warning: 9 becomes 2 and -3 becomes 0.
TEST_F(BootTest, OpensTheTitleWithTheStoredQualityAndNoCover) {
  struct Case {
    bool stored;
    int value, level;
    bool warns;
  };
  for (Case c : {Case{false, 0, 0, false}, Case{true, 0, 0, false}, Case{true, 1, 1, false}, Case{true, 2, 2, false},
                 Case{true, 9, 2, true}, Case{true, -3, 0, true}}) {
    SCOPED_TRACE(c.stored ? "Quality " + std::to_string(c.value) : std::string("Quality absent"));
    Engine::Get().Reset();
    Prefs::DeleteAll();
    warnings.clear();
    if (c.stored) Prefs::SetInt("Quality", c.value);
    QualitySettings::SetQualityLevel(c.level == 1 ? 2 : 1);  // anything but the expected level
    // A rate other than the expected 60, so the check below passes only if booting sets it.
    Engine::Get().targetFrameRate = 30;

    ASSERT_TRUE(SceneManager::Get().LoadScene("Boot"));
    Frames(1);
    EXPECT_EQ(SceneManager::Get().GetActiveSceneName(), "Title");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
    EXPECT_EQ(Engine::Get().targetFrameRate, 60);
    EXPECT_EQ(warnings.size(), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_NE(warnings[0].find("\"Quality\""), std::string::npos) << warnings[0];
    }

    ASSERT_TRUE(Transition::In);
    // The transition has to live in the persistent scene, or it would be destroyed by the very
    // scene change it covers.
    EXPECT_EQ(Transition::In->GetNode()->GetScene(), &SceneManager::Get().GetPersistentScene());
    // An empty name means that no scene change is in progress.
    EXPECT_EQ(Transition::In->loadingScene, "");
    ASSERT_TRUE(Transition::In->panel);
    EXPECT_FALSE(Transition::In->panel->GetNode()->activeSelf());
    ASSERT_TRUE(BGMManager::In);
  }
}

TEST_F(BootTest, TitleStartsTheMusicAndLoadsTheSavedState) {
  // The three values differ, so a mix-up between the keys would show. They are stored before the
  // boot scene loads because the game reads them while starting.
  Prefs::SetInt("Coin", 12);
  Prefs::SetInt("CourseProgress", 3);
  Prefs::SetInt("DiamondCount", 4);
  ASSERT_TRUE(SceneManager::Get().LoadScene("Boot"));
  Frames(2);  // the title opens at the end of the first frame and starts in the next
  ASSERT_EQ(SceneManager::Get().GetActiveSceneName(), "Title");
  EXPECT_EQ(GlobalDatas::coin_count, 12);
  EXPECT_EQ(GlobalDatas::course_one_progress, 3);
  EXPECT_EQ(GlobalDatas::diamond_count, 4);
  ASSERT_TRUE(BGMManager::In && BGMManager::In->bmgAudio);
  EXPECT_TRUE(BGMManager::In->bmgAudio->isPlaying());
  EXPECT_TRUE(BGMManager::In->bmgAudio->loop);
  ASSERT_TRUE(BGMManager::In->bmgAudio->clip);
  EXPECT_EQ(BGMManager::In->bmgAudio->clip->name(), "menuMusic");
  for (auto* clip : {&BGMManager::In->decision, &BGMManager::In->pullArea, &BGMManager::In->crown}) EXPECT_TRUE(*clip);
}

TEST_F(BootTest, CoverFillsTheScreenAboveEveryScenesInterface) {
  ASSERT_TRUE(SceneManager::Get().LoadScene("Boot"));
  Frames(1);
  ASSERT_TRUE(Transition::In && Transition::In->panel);
  Node* cover = Transition::In->panel->GetNode();
  // Stands for any scene's interface, with a high sorting order that the cover must still beat.
  Node* sceneUi = SceneManager::Get().GetActiveScene()->CreateNode("SceneUi");
  Canvas* sceneCanvas = sceneUi->AddComponent<Canvas>();
  sceneCanvas->sortingOrder = 500;
  // The cover is normally hidden and has to be active to take its place among the sorted canvases.
  cover->SetActive(true);
  std::vector<Canvas*> canvases = Canvas::SortedRootCanvases();
  ASSERT_FALSE(canvases.empty());
  // The list runs from back to front, so the last canvas is the one on top.
  EXPECT_EQ(canvases.back(), Canvas::RootOf(cover));
  EXPECT_NE(canvases.back(), sceneCanvas);
  Rect screen = RectTransform::FrameOf(Canvas::RootOf(cover)->GetNode()).World();
  EXPECT_EQ(RectTransform::FrameOf(cover).World(), screen);
  // The cover also catches presses, so nothing beneath it can be tapped during a scene change.
  EXPECT_TRUE(Transition::In->panel->raycastTarget);
}

TEST_F(BootTest, PersistentRootAndItsMusicSurviveSceneChanges) {
  ASSERT_TRUE(SceneManager::Get().LoadScene("Boot"));
  Frames(30);
  // The addresses are kept to show later that these are the same objects and not new ones built in
  // their place.
  Transition* transition = Transition::In.Get();
  BGMManager* music = BGMManager::In.Get();
  ASSERT_TRUE(transition && music);
  uint64_t plays = music->bmgAudio->PlayCount();

  // Going from the title to the title runs a full scene change and starts the title's own code a
  // second time.
  GlobalDatas::TransitionScene("Title", false);
  Frames(120);
  EXPECT_EQ(SceneManager::Get().GetActiveSceneName(), "Title");
  EXPECT_EQ(Transition::In.Get(), transition);
  EXPECT_EQ(BGMManager::In.Get(), music);
  // The title asks for the music again; it was playing, so it carries on instead of restarting.
  EXPECT_EQ(music->bmgAudio->PlayCount(), plays);
  EXPECT_TRUE(music->bmgAudio->isPlaying());
  // The 30 and 120 frames make 2.5 seconds. Music restarted by the second title could have played
  // for less than 2 seconds, so a time above 2 also shows that it carried on.
  EXPECT_GT(music->bmgAudio->time(), 2.0f);
}

// When the store could not be opened (the log says why), the title says so too.
TEST_F(BootTest, AStoreInMemorySaysOnScreenThatProgressWillNotBeKept) {
  // SetUp closed the store, so this boot runs on memory alone.
  ASSERT_TRUE(SceneManager::Get().LoadScene("Boot"));
  Frames(1);
  ASSERT_EQ(SceneManager::Get().GetActiveSceneName(), "Title");
  Node* notice = SceneManager::Get().GetActiveScene()->Find("NoSaveNoticeCanvas/NoSaveNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsActiveInHierarchy());
  ASSERT_NE(notice->GetComponent<Text>(), nullptr);
  EXPECT_NE(notice->GetComponent<Text>()->text.find("will not be kept"), std::string::npos);
  // The notice must let presses through to the title beneath it.
  EXPECT_FALSE(notice->GetComponent<Text>()->raycastTarget);

  Engine::Get().Reset();
  std::string pattern = (std::filesystem::temp_directory_path() / "kr-boot-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so from here on `pattern` holds the name of the
  // folder it made.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  ASSERT_EQ(Prefs::Open(pattern), PrefStore::OpenResult::Opened);
  GlobalDatas::ResetForTests(false);
  ASSERT_TRUE(SceneManager::Get().LoadScene("Boot"));
  Frames(1);
  ASSERT_EQ(SceneManager::Get().GetActiveSceneName(), "Title");
  EXPECT_EQ(SceneManager::Get().GetActiveScene()->Find("NoSaveNoticeCanvas/NoSaveNotice"), nullptr);
  // The store is closed before its folder is deleted, so that it holds no open files there.
  Prefs::Close();
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace kr::test
