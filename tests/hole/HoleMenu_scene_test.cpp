// The in-hole menu: the sliding options, the quality buttons and the stored level, the dimming cover, the
// exit confirmation's timings and where the exit leads.
#include "hole/HoleTestSupport.h"

#include "flow/ExitPanel.h"
#include "platform/core/Node.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

using holetest::FlatRoom;

namespace {

// Used in opposite ways on a quality button: the chosen one has a grey face and a white label, the
// others a white face and a grey label.
const kr::Color kGrey{80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1};
const kr::Color kWhite{1, 1, 1, 1};

class HoleMenu : public holetest::HoleFixture {
 protected:
  // The store is wiped before any test loads its hole, so a quality level left by another test
  // can't be picked up at the start. A test that needs a stored value writes it in its own body,
  // before Load.
  void SetUp() override {
    HoleFixture::SetUp();
    kr::Prefs::DeleteAll();
  }
  void TearDown() override {
    kr::Prefs::DeleteAll();
    HoleFixture::TearDown();
  }
  float MenuX() const { return kr::RectTransform::Of(gc->optionArea.Get())->anchoredPosition.x; }
  // The cover is switched on and off at the parent of the black image, while the fade changes the
  // alpha of the image itself. Tests therefore check the two separately.
  kr::Node* Cover() const { return gc->allBlack->GetNode()->GetParent(); }
  kr::Color Face(size_t i) const {
    return gc->qualityBtns[i]->GetChild(0)->GetComponent<kr::UiImage>()->color;
  }
  kr::Color Label(size_t i) const { return gc->qualityBtns[i]->GetComponentInChildren<kr::Text>(true)->color; }
};

TEST_F(HoleMenu, TheMenuSlidesInAndOutFromWhereItStands) {
  Load(FlatRoom());
  const float closed = MenuX();
  gc->Option();
  EXPECT_TRUE(gc->optionOpen);
  EXPECT_EQ(gc->menuBtnFrontImg->color, kGrey);
  EXPECT_FALSE(gc->menuBtnIconPlus->GetNode()->activeSelf());
  EXPECT_TRUE(gc->menuBtnIconMinus->GetNode()->activeSelf());
  // The flag and the icons change at once, but the position is only checked after the slide has
  // had time to end.
  Seconds(0.35f);
  EXPECT_NEAR(MenuX(), closed - 275, 0.01f);

  gc->Option();
  EXPECT_FALSE(gc->optionOpen);
  EXPECT_EQ(gc->menuBtnFrontImg->color, kWhite);
  EXPECT_TRUE(gc->menuBtnIconPlus->GetNode()->activeSelf());
  EXPECT_FALSE(gc->menuBtnIconMinus->GetNode()->activeSelf());
  // Pressed again mid-slide: the move is relative to where the menu stands then.
  Seconds(0.1f);
  const float mid = MenuX();
  // These two make sure the slide is really under way; at either end the check that follows would
  // not show a move starting from the middle.
  ASSERT_GT(mid, closed - 275);
  ASSERT_LT(mid, closed);
  gc->Option();
  Seconds(0.35f);
  // With the closed menu at 0 and a press at -100, it comes to rest at -375 and not at -275. The
  // interrupted closing slide must not pull it back either.
  EXPECT_NEAR(MenuX(), mid - 275, 0.01f);
}

TEST_F(HoleMenu, AfterHoleOutTheMenuExitAndScoreButtonsDoNothing) {
  Load(FlatRoom());
  gc->GameSet();
  const float x = MenuX();
  gc->Option();
  gc->Exit();
  gc->ScoreView();
  // Longer than a slide or a fade takes, so a move that had been started by mistake would show by
  // now.
  Seconds(0.5f);
  EXPECT_FALSE(gc->optionOpen);
  EXPECT_EQ(MenuX(), x);
  EXPECT_FALSE(gc->exitPanel->GetNode()->activeSelf());
  EXPECT_FALSE(Cover()->activeSelf());
}

TEST_F(HoleMenu, EachQualityButtonStoresAndAppliesItsLevelAndIsMarked) {
  Load(FlatRoom());
  ASSERT_EQ(gc->qualityBtns.size(), 3u);
  // Each click after the first picks another level, so the button marked before must also lose its
  // mark.
  for (int level : {2, 0, 1}) {
    SCOPED_TRACE(level);
    gc->qualityBtns[level]->GetComponent<kr::Button>()->Click();
    // The default of -1 keeps a missing value from passing as level 0.
    EXPECT_EQ(kr::Prefs::GetInt("Quality", -1), level);
    EXPECT_EQ(kr::QualitySettings::GetQualityLevel(), level);
    for (size_t i = 0; i < 3; ++i) {
      bool chosen = static_cast<int>(i) == level;
      EXPECT_EQ(Face(i), chosen ? kGrey : kWhite) << i;
      EXPECT_EQ(Label(i), chosen ? kWhite : kGrey) << i;
    }
  }
}

TEST_F(HoleMenu, AStoredQualityIsAppliedAndMarkedAtTheStart) {
  kr::Prefs::SetInt("Quality", 2);
  // The live level is set to differ from the stored one, so the test passes only if the hole
  // itself applies the stored 2.
  kr::QualitySettings::SetQualityLevel(0);
  Load(FlatRoom());
  EXPECT_EQ(kr::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(Face(2), kGrey);
  EXPECT_EQ(Face(0), kWhite);
  EXPECT_EQ(Label(2), kWhite);
}

TEST_F(HoleMenu, TheCoverDimsAndUndims) {
  Load(FlatRoom());
  ASSERT_FALSE(Cover()->activeSelf());
  gc->FadeCover(false, 0.3f);
  EXPECT_FALSE(Cover()->activeSelf()) << "undimming an inactive cover does nothing";

  gc->FadeCover(true, 0.3f);
  EXPECT_TRUE(Cover()->activeSelf());
  Seconds(0.35f);
  EXPECT_NEAR(gc->allBlack->color.a, 0.75f, 1e-4f);

  gc->FadeCover(false, 0.3f);
  Seconds(0.1f);
  EXPECT_TRUE(Cover()->activeSelf()) << "hidden only once the fade is done";
  // Dimmed again before the undim ends: the dim wins and the cover stays.
  gc->FadeCover(true, 0.3f);
  // The first undim had 0.2 s left when the dim began. Waiting 0.5 s goes past its end, so a
  // leftover step that hides the cover would be caught here.
  Seconds(0.5f);
  EXPECT_TRUE(Cover()->activeSelf());
  EXPECT_NEAR(gc->allBlack->color.a, 0.75f, 1e-4f);

  gc->FadeCover(false, 0.3f);
  Seconds(0.35f);
  EXPECT_FALSE(Cover()->activeSelf());
  EXPECT_NEAR(gc->allBlack->color.a, 0.0f, 1e-4f);
}

TEST_F(HoleMenu, TheExitDialogGrowsAfterTheDimAndShrinksBeforeIt) {
  Load(FlatRoom());
  ExitPanel* panel = gc->exitPanel.Get();
  ASSERT_NE(panel, nullptr);
  kr::CanvasGroup* dim = panel->mainCanvasGroup.Get();
  kr::CanvasGroup* box = panel->subCanvasGroup.Get();
  auto scale = [box] { return box->GetNode()->GetLocalScale().x; };
  EXPECT_FALSE(panel->GetNode()->activeSelf());

  // The second round shows that closing puts alpha and scale back to where the opening needs them.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    gc->Exit();
    EXPECT_TRUE(panel->GetNode()->activeSelf());
    Seconds(0.2f);
    EXPECT_GT(dim->alpha, 0.3f);
    EXPECT_EQ(box->alpha, 0.0f) << "the box waits for the dim";
    EXPECT_EQ(scale(), 0.0f) << "and grows from nothing";
    // Now 0.45 s in: the dim is complete and the box is partway through growing. At 0.65 s both
    // are done.
    Seconds(0.25f);
    EXPECT_EQ(dim->alpha, 1.0f);
    EXPECT_GT(scale(), 0.1f);
    EXPECT_LT(scale(), 1.0f);
    Seconds(0.2f);
    EXPECT_EQ(box->alpha, 1.0f);
    EXPECT_EQ(scale(), 1.0f);

    // Closing runs the other way round: the box fades first under a full dim, then the dim goes,
    // and the panel is switched off by 0.65 s.
    panel->OnNo();
    Seconds(0.2f);
    EXPECT_LT(box->alpha, 1.0f);
    EXPECT_EQ(scale(), 1.0f) << "the box fades at full size";
    EXPECT_EQ(dim->alpha, 1.0f);
    Seconds(0.45f);
    EXPECT_FALSE(panel->GetNode()->activeSelf());
    EXPECT_EQ(dim->alpha, 0.0f);
    EXPECT_EQ(scale(), 0.0f);
  }
}

// Where the exit leads, and what it leaves for the select screen.
TEST_F(HoleMenu, ExitYesReturnsToTheRightSelectScreen) {
  // Empty scenes are enough, as only the name of the active scene is checked. Names already
  // registered are left as they are.
  for (const char* name : {"HoleSelect", "HoleSelectCourseTwo", "HoleSelectLuxury", "CourseSelect"})
    if (!kr::SceneManager::Get().HasScene(name)) kr::SceneManager::Get().RegisterScene(name, [](kr::Scene&) {});
  using M = GlobalDatas::MyPlayMode;
  struct Case {
    M mode;
    int course, hole;
    const char* scene;
  } cases[] = {
      {M::freeplay, 1, 3, "HoleSelect"},         {M::freeplay, 2, 3, "HoleSelectCourseTwo"},
      {M::freeplay, 1, 10, "HoleSelectLuxury"},  {M::freeplay, 2, 10, "HoleSelectLuxury"},
      {M::freeplay, 3, 1, "HoleSelectLuxury"},   {M::championship, 1, 4, "CourseSelect"},
      {M::championship, 2, 9, "CourseSelect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + (" course " + std::to_string(c.course)) + " hole " + std::to_string(c.hole));
    TearDown();
    SetUp();
    Load(FlatRoom());
    GlobalDatas::play_mode = c.mode;
    gc->courseNumber = c.course;
    gc->holeNumber = c.hole;
    // Both flags start at the opposite of what is expected, so a value that merely stayed the same
    // fails. In free play hole_out starts false and must become true. The play mode has to be set
    // before this line, which reads it.
    GlobalDatas::hole_out = !GlobalDatas::IsFreePlay();
    GlobalDatas::progress_up = true;
    gc->Exit();
    Seconds(0.7f);
    gc->exitPanel->OnYes();
    EXPECT_EQ(GlobalDatas::hole_out, c.mode == M::freeplay);
    EXPECT_FALSE(GlobalDatas::progress_up);
    // The scene changes during these frames, so from here on the test reads only the scene manager
    // and nothing through gc.
    Frames(2);
    EXPECT_EQ(kr::SceneManager::Get().GetActiveSceneName(), c.scene);
  }
}

}  // namespace
