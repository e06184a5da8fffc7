// Debug mode's objects: the log panel's three sizes and what it shows, and the switches that show
// debug-only objects by the flag the last DebugSwitchParent set.
#include <gtest/gtest.h>

#include <string>

#include "diagnostics/DebugLogPanel.h"
#include "diagnostics/DebugSwitch.h"
#include "diagnostics/DebugSwitchParent.h"
#include "diagnostics/DebugTools.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/SafeArea.h"
#include "state/GlobalDatas.h"

using kr::Vec2;

namespace {

// The first live T; with `activeOnly` only one on an active node.
template <class T>
T* Find(bool activeOnly) {
  // Passing over components that are being destroyed matters when a test loads one scene after
  // another: the old scene's component must not be taken for the new one. The cast also accepts a
  // type derived from T.
  for (kr::Component* c : kr::Engine::Get().Components())
    if (T* t = dynamic_cast<T*>(c); t && !c->IsDestroying() && (!activeOnly || c->IsActiveAndEnabled())) return t;
  return nullptr;
}

// Each test begins and ends with an engine reset, and GlobalDatas is set up again before it. A
// test then builds its own scene, steps frames by hand and reads the components directly. `panel`
// stays null until BuildPanel has run, so Lines() may only be called after that.
class DebugTools : public ::testing::Test {
 protected:
  void SetUp() override {
    kr::Engine::Get().Reset();
    GlobalDatas::SetUp();
  }
  void TearDown() override { kr::Engine::Get().Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) kr::Engine::Get().Frame(1.0 / 60.0);
  }
  // The debug tools on a fresh scene, started.
  DebugLogPanel* BuildPanel(bool debugOn = true) {
    kr::SceneManager::Get().RegisterScene("DebugTest", [debugOn](kr::Scene& s) {
      BuildDebugTools(s.CreateNode("Root"), debugOn);
    });
    EXPECT_TRUE(kr::SceneManager::Get().LoadScene("DebugTest"));
    // The builder only creates the objects. This frame lets them start, so the recorded sizes and
    // the collapsed state are there when a test reads them.
    Frames(1);
    // Only an active panel is returned, so with debugOn false the result is null and `panel` is
    // null too.
    return panel = Find<DebugLogPanel>(true);
  }
  // Counts newlines, not entries. The two agree because an entry ends in exactly one newline, red
  // or plain, as long as the message itself has none.
  int Lines() const {
    int n = 0;
    for (char c : panel->logText->text) n += c == '\n';
    return n;
  }
  DebugLogPanel* panel = nullptr;
};

TEST_F(DebugTools, ThePanelStartsCollapsedAndStepsOneSizeAPress) {
  ASSERT_NE(BuildPanel(), nullptr);
  kr::RectTransform* rect = panel->logPanel.Get();
  // These are the panel's own records of its layout, not the live rectangle, which is already
  // collapsed to height 0 by now. The steps below compare the live one with them.
  const Vec2 laidOut = panel->sizeDelta, at = panel->anchoredPosition;
  EXPECT_GT(laidOut.y, 0.0f) << "the scene's size is recorded before the collapse";
  // The tall size leaves room for the button: a safe area 1000 high with a button of 80 gives 920.
  const float tall = panel->safeArea->GetWorldRect().height - panel->button->GetWorldRect().height;
  ASSERT_GT(tall, laidOut.y);
  struct Step {
    const char* press;
    DebugLogPanel::State state;
    Vec2 size, position;
  };
  // The presses walk up to the tallest size and back down, with one press too many at each end to
  // show that the state stops there instead of wrapping round. The width and x never change. The
  // tall size sits at half its height, so 920 high means y 460.
  const Step steps[] = {
      {"start", DebugLogPanel::State::close, {laidOut.x, 0}, {at.x, 0}},
      {"Open", DebugLogPanel::State::normal, laidOut, at},
      {"Open", DebugLogPanel::State::open, {laidOut.x, tall}, {at.x, tall * 0.5f}},
      {"Open", DebugLogPanel::State::open, {laidOut.x, tall}, {at.x, tall * 0.5f}},
      {"Close", DebugLogPanel::State::normal, laidOut, at},
      {"Close", DebugLogPanel::State::close, {laidOut.x, 0}, {at.x, 0}},
      {"Close", DebugLogPanel::State::close, {laidOut.x, 0}, {at.x, 0}},
      {"Open", DebugLogPanel::State::normal, laidOut, at},
  };
  int i = 0;
  // The row "start" matches neither press, so it checks the state BuildPanel left behind.
  for (const Step& s : steps) {
    std::string press = s.press;
    if (press == "Open") panel->Open();
    if (press == "Close") panel->Close();
    SCOPED_TRACE("step " + std::to_string(i++) + " " + press);
    EXPECT_EQ(panel->state, s.state);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, s.size.x);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, s.size.y);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, s.position.x);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, s.position.y);
  }
}

TEST_F(DebugTools, TheTallLayoutFollowsTheSafeArea) {
  kr::SafeArea::Set({0, 0, 0, 120});  // a notch along the top, in pixels
  ASSERT_NE(BuildPanel(), nullptr);
  // Taken before the presses, so the expected height comes from the area with the notch already
  // cut off.
  const float withNotch = panel->safeArea->GetWorldRect().height;
  panel->Open();
  panel->Open();
  EXPECT_FLOAT_EQ(panel->logPanel->sizeDelta.y, withNotch - panel->button->GetWorldRect().height);
  // Without the notch the same area must grow, which proves that the height used above was the
  // reduced one.
  kr::SafeArea::Set({0, 0, 0, 0});
  EXPECT_GT(panel->safeArea->GetWorldRect().height, withNotch);
}

TEST_F(DebugTools, WarningsNeverShowAndErrorsShowInRed) {
  ASSERT_NE(BuildPanel(), nullptr);
  // Messages logged while the scene was built may already be counted, so the checks compare with
  // this number and not with zero.
  const int before = panel->count;
  kr::Log::Warning("a warning for the log file only");
  kr::Log::Info("");
  EXPECT_EQ(panel->count, before);
  EXPECT_EQ(panel->logText->text.find("a warning"), std::string::npos);

  struct Case {
    kr::LogType type;
    const char* message;
    bool red;
  };
  // The plain message comes first and the three red kinds follow, so the colour is checked both
  // without and with its tags.
  const Case cases[] = {{kr::LogType::Log, "GameController Fire", false},
                        {kr::LogType::Error, "a room file is broken", true},
                        {kr::LogType::Assert, "an assumption failed", true},
                        {kr::LogType::Exception, "a routine threw", true}};
  for (const Case& c : cases) {
    kr::Log::Write(c.type, c.message);
    const std::string& text = panel->logText->text;
    // New entries are added at the end, so searching from the back finds the one just written.
    size_t at = text.rfind(c.message);
    ASSERT_NE(at, std::string::npos) << c.message;
    // A message is red when the last opening tag before it comes after the last closing tag. In
    // "<color=red>A\n</color>B" the tags stand at 0 and 13: for B, 0 is not greater than 13, so B
    // is plain although a red tag precedes it.
    bool red = text.rfind("<color=red>", at) != std::string::npos &&
               text.rfind("<color=red>", at) > (text.rfind("</color>", at) == std::string::npos ? 0 : text.rfind("</color>", at));
    EXPECT_EQ(red, c.red) << c.message;
    // The newline lies inside the colour tags, so a red entry ends in nine characters, the newline
    // and the eight of the closing tag, and a plain one in a single newline.
    EXPECT_EQ(text.substr(at + std::string(c.message).size(), c.red ? 9 : 1), c.red ? "\n</color>" : "\n") << c.message;
  }
  // One for each row of the table; the warning and the empty message added nothing.
  EXPECT_EQ(panel->count, before + 4);
  EXPECT_EQ(DebugLogPanel::Entry("12/25/26 00:41:39", "x", kr::LogType::Error), "<color=red>12/25/26 00:41:39 x\n</color>");
  EXPECT_EQ(DebugLogPanel::Entry("T", "plain", kr::LogType::Log), "T plain\n");
}

TEST_F(DebugTools, TheHundredAndFirstMessageRemovesTheFirstLine) {
  ASSERT_NE(BuildPanel(), nullptr);
  int n = 0;
  while (panel->count < DebugLogPanel::kKeptLines) kr::Log::Info("message " + std::to_string(++n));
  // The loop above runs on the panel's own count, so lines logged during the build use up part of
  // the allowance and the text is exactly full here.
  EXPECT_EQ(Lines(), DebugLogPanel::kKeptLines);
  const std::string first = panel->logText->text.substr(0, panel->logText->text.find('\n'));
  kr::Log::Info("message " + std::to_string(++n));
  EXPECT_EQ(Lines(), DebugLogPanel::kKeptLines);
  // The newline is part of the search so that a line ending in "message 1" is not found inside one
  // ending in "message 10".
  EXPECT_EQ(panel->logText->text.find(first + "\n"), std::string::npos) << "the oldest entry went";
  EXPECT_NE(panel->logText->text.find("message " + std::to_string(n) + "\n"), std::string::npos);
  for (int i = 0; i < 30; ++i) kr::Log::Info("more " + std::to_string(i));
  EXPECT_EQ(Lines(), DebugLogPanel::kKeptLines);
  // The count goes on rising after lines start to drop out: one message over the limit and then
  // thirty more make 31, while the text keeps its size.
  EXPECT_EQ(panel->count, DebugLogPanel::kKeptLines + 31);
}

TEST_F(DebugTools, WithDebugModeOffNothingOfItStartsOrShows) {
  ASSERT_EQ(BuildPanel(false), nullptr) << "an inactive panel is not found among the active objects";
  // The second search takes inactive nodes too, which shows that the panel was built and is merely
  // hidden.
  DebugLogPanel* hidden = Find<DebugLogPanel>(false);
  ASSERT_NE(hidden, nullptr);
  kr::Log::Error("not collected");
  EXPECT_EQ(hidden->count, 0);
  EXPECT_FALSE(GlobalDatas::debugOn);
}

// Each scene: a DebugSwitch, and optionally a DebugSwitchParent created before it with its setting.
TEST_F(DebugTools, ASwitchFollowsTheLastParentAndStaysHiddenBeforeAnyParent) {
  struct Case {
    const char* scene;
    int parent;  // -1 none, else its debugOn
    bool shown;
    bool flagAfter;
  };
  // The order of the rows matters. The flag lives in GlobalDatas and is not reset between the
  // scenes, so a row with -1 shows what the row before it left, and the first must run before any
  // parent has set it.
  const Case cases[] = {
      {"BeforeAnyParent", -1, false, false},
      {"ParentOn", 1, true, true},
      {"AfterParentOn", -1, true, true},
      {"ParentOff", 0, false, false},
      {"AfterParentOff", -1, false, false},
  };
  for (const Case& c : cases) {
    // The row is captured by value because the scene manager holds the builder beyond this
    // statement.
    kr::SceneManager::Get().RegisterScene(c.scene, [c](kr::Scene& s) {
      if (c.parent >= 0) s.CreateNode("Parent")->AddComponent<DebugSwitchParent>()->debugOn = c.parent == 1;
      s.CreateNode("Tester only")->AddComponent<DebugSwitch>();
    });
    ASSERT_TRUE(kr::SceneManager::Get().LoadScene(c.scene));
    Frames(1);
    // A hidden switch sits on an inactive node, so the search must not ask for active ones only.
    kr::Node* shownNode = Find<DebugSwitch>(false)->GetNode();
    EXPECT_EQ(shownNode->activeSelf(), c.shown) << c.scene;
    EXPECT_EQ(GlobalDatas::debugOn, c.flagAfter) << c.scene;
    if (c.parent >= 0) {
      kr::Node* parentNode = Find<DebugSwitchParent>(false)->GetNode();
      // The parent obeys its own setting too: with debugOn false its node goes inactive along with
      // the switch.
      EXPECT_EQ(parentNode->activeSelf(), c.parent == 1) << c.scene;
    }
  }
}

}  // namespace
