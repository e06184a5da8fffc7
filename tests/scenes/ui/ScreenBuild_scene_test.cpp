// Building screens: a checked file becomes canvases, elements and widgets with their refs; a file the game
// cannot wire builds nothing; an edited file is read again; the hole's interface comes from its file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "flow/ExitPanel.h"
#include "hole/CameraStickHandler.h"
#include "hole/HoleTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "scenes/ui/ScreenLoader.h"

using kr::Vec2;

namespace {

// Refs sit in two places: beside an element's name ("canvas", "titleNode", "items") and inside a
// widget ("menu", "face", "sound"). "items" is given to two elements on purpose, so it can be read
// as a list but not as a single element. Names such as "Fill", "Knob" and "Check" are looked up
// below the widget that mentions them. The tests check these values and several complete messages,
// so a change here must be matched there.
const char* kSmall = R"({"format": 1, "canvases": [
  {"name": "Canvas", "ref": "canvas", "sortingOrder": 4, "children": [
    {"name": "Menu", "anchor": "topRight", "position": [-80, -80], "size": [120, 120],
     "image": {"ref": "face", "color": "#ff8000", "shape": "circle"}, "button": {"ref": "menu"}},
    {"name": "Sound", "anchor": "topLeft", "position": [80, -80], "size": [120, 120], "image": {},
     "toggle": {"ref": "sound", "isOn": false, "graphic": "Check"},
     "children": [{"name": "Check", "size": [60, 60], "image": {"color": "#00ff00"}}]},
    {"name": "Volume", "anchor": "bottom", "position": [0, 100], "size": [600, 100], "image": {},
     "slider": {"ref": "volume", "min": 0, "max": 10, "value": 5, "wholeNumbers": true, "fill": "Fill", "handle": "Knob"},
     "children": [{"name": "Fill", "size": [0, 0], "image": {}}, {"name": "Knob", "size": [0, 0]}]},
    {"name": "Stick", "anchor": "bottomLeft", "position": [200, 200], "size": [300, 300], "image": {},
     "joystick": {"ref": "stick", "deadZone": 0.2}, "children": [{"name": "Handle", "size": [100, 100]}]},
    {"name": "Title", "ref": "titleNode", "anchor": "top", "position": [0, -60], "size": [800, 100], "canvasGroup": {"alpha": 0.5},
     "text": {"ref": "title", "text": "Hello", "size": 64, "bold": true, "align": "middleCenter", "wrap": false}},
    {"name": "Row", "anchor": "center", "size": [400, 100], "children": [
      {"name": "One", "ref": "items", "anchor": "left", "position": [60, 0], "size": [100, 100]},
      {"name": "Two", "ref": "items", "anchor": "right", "position": [-60, 0], "size": [100, 100]}]},
    {"name": "Shade", "anchor": "stretch", "safeArea": false, "active": false, "image": {"color": [0, 0, 0, 0.5]}}]}]})";

// Gives each test an empty active scene to build into and gathers the logged errors in `errors`.
// Failed lookups report through the log, so that text is how a test sees them.
class ScreenBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    kr::Engine::Get().Reset();
    kr::Input::Reset();
    // The setup callback does nothing, so whatever a test finds in the scene came from the screen
    // it built.
    kr::SceneManager::Get().RegisterScene("ScreenTest", [](kr::Scene&) {});
    ASSERT_TRUE(kr::SceneManager::Get().LoadScene("ScreenTest"));
    scene = kr::SceneManager::Get().GetActiveScene();
    // Only messages of type Error are kept, one to a line. The callback writes through `this`, so
    // it must not outlive the fixture.
    logToken = kr::Log::Subscribe([this](const std::string& m, const std::string&, kr::LogType t) {
      if (t == kr::LogType::Error) errors += m + "\n";
    });
  }
  void TearDown() override {
    // Unsubscribed before the resets and before the fixture is destroyed, as the callback appends
    // to this object's `errors`.
    kr::Log::Unsubscribe(logToken);
    // The safe area, like the engine and the input, is reached through static calls, so a value
    // left behind would reach the next test.
    kr::SafeArea::Reset();
    kr::Engine::Get().Reset();
    kr::Input::Reset();
  }
  kr::Scene* scene = nullptr;
  std::string errors;
  // Needed by TearDown to take the log callback off again.
  int logToken = 0;
};

// Builds kSmall once and follows each kind of widget from its ref to its component, then checks
// the values the file gives and some it leaves out.
TEST_F(ScreenBuild, AFileBecomesItsCanvasesElementsAndWidgetsFoundByTheirRefs) {
  screen::Screen s;
  std::string error;
  // The three required refs are one on a canvas, one on a widget and one shared by two elements,
  // so each of these must satisfy the check.
  ASSERT_TRUE(screen::BuildScreenText(*scene, kSmall, "Small.json", {"canvas", "menu", "items"}, s, error)) << error;
  ASSERT_EQ(s.Canvases().size(), 1u);
  kr::Canvas* canvas = s.Get<kr::Canvas>("canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 4);
  // "menu" is written on the button, not on the element, yet Node answers with the element that
  // carries the button.
  EXPECT_EQ(scene->Find("Canvas/Menu"), s.Node("menu"));

  kr::UiImage* face = s.Get<kr::UiImage>("face");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->shape, kr::ImageShape::Circle);
  // Hex 80 is 128, hence 128/255 for green. The colour names no alpha, so it comes out as 1.
  EXPECT_EQ(face->color, kr::Color(1, 128 / 255.0f, 0, 1));
  kr::RectTransform* menuRt = kr::RectTransform::Of(s.Node("menu"));
  // The position places the element's centre 80 in from the top right corner of a 1920 x 1080
  // canvas. Half of 120 more gives the lower left corner: 1920 - 80 - 60 = 1780 across and 1080 -
  // 80 - 60 = 940 up.
  EXPECT_EQ(menuRt->GetWorldRect(), (kr::Rect{1920 - 140, 1080 - 140, 120, 120}));
  // The file says nothing about the safe area for this element, so this checks the default. Shade,
  // below, opts out.
  EXPECT_TRUE(menuRt->keepInSafeArea);
  int clicks = 0;
  s.Get<kr::Button>("menu")->onClick.AddListener([&] { clicks++; });
  s.Get<kr::Button>("menu")->Click();
  EXPECT_EQ(clicks, 1);

  kr::Toggle* sound = s.Get<kr::Toggle>("sound");
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->IsOn());
  // The toggle holds the image component of the element its "graphic" names, not the element
  // itself.
  EXPECT_EQ(sound->graphic.Get(), scene->Find("Canvas/Sound/Check")->GetComponent<kr::UiImage>());

  kr::Slider* volume = s.Get<kr::Slider>("volume");
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->GetMaxValue(), 10);
  EXPECT_EQ(volume->GetValue(), 5);
  EXPECT_TRUE(volume->GetWholeNumbers());
  // Fill and handle are held as rectangles, so Knob serves as a handle although it has no image.
  EXPECT_EQ(volume->fillRect.Get(), kr::RectTransform::Of(scene->Find("Canvas/Volume/Fill")));
  EXPECT_EQ(volume->handleRect.Get(), kr::RectTransform::Of(scene->Find("Canvas/Volume/Knob")));

  kr::Joystick* stick = s.Get<kr::Joystick>("stick");
  ASSERT_NE(stick, nullptr);
  EXPECT_FLOAT_EQ(stick->deadZone, 0.2f);

  kr::Text* title = s.Get<kr::Text>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Hello");
  EXPECT_TRUE(title->bold);
  EXPECT_FALSE(title->wrap);
  EXPECT_EQ(title->alignment, kr::TextAlign::MiddleCenter);
  // Here the ref belongs to the element, and Get finds a component on it. The text on the same
  // element has a ref of its own, "title".
  EXPECT_FLOAT_EQ(s.Get<kr::CanvasGroup>("titleNode")->alpha, 0.5f);

  std::vector<kr::Node*> items = s.Nodes("items");
  ASSERT_EQ(items.size(), 2u);
  // Elements that share a ref come back in the order the file lists them.
  EXPECT_EQ(items[0]->name, "One");
  EXPECT_EQ(items[1]->name, "Two");
  EXPECT_FALSE(kr::RectTransform::Of(items[0])->keepInSafeArea) << "only elements on a canvas keep to it";

  // Shade is built inactive, and Find must still return it.
  kr::Node* shade = scene->Find("Canvas/Shade");
  ASSERT_NE(shade, nullptr);
  EXPECT_FALSE(shade->activeSelf());
  EXPECT_FALSE(kr::RectTransform::Of(shade)->keepInSafeArea);
  // None of the lookups above may have logged an error, which also shows that reading "items" as a
  // list is not one.
  EXPECT_TRUE(errors.empty()) << errors;
}

// A failed lookup returns null and logs its reason. `errors` keeps growing through the test, so
// each check searches for its own message instead of comparing the whole text.
TEST_F(ScreenBuild, LookupsTheFileDoesNotAnswerAreErrorsNamingTheFileNotCrashes) {
  screen::Screen s;
  std::string error;
  // No ref is required here, so the build succeeds and an unknown ref only shows when it is looked
  // up.
  ASSERT_TRUE(screen::BuildScreenText(*scene, kSmall, "Small.json", {}, s, error)) << error;
  EXPECT_EQ(s.Node("nothing"), nullptr);
  EXPECT_NE(errors.find("Small.json: the ref \"nothing\" names nothing on this screen"), std::string::npos) << errors;
  // Two elements carry this ref. Node refuses instead of picking the first; Nodes is the call for
  // a shared ref.
  EXPECT_EQ(s.Node("items"), nullptr);
  EXPECT_NE(errors.find("Small.json: the ref \"items\" names 2 elements where the code expects one"), std::string::npos);
  // "face" exists, but it is an image, and the element it sits on has no slider.
  EXPECT_EQ(s.Get<kr::Slider>("face"), nullptr);
  EXPECT_NE(errors.find("Small.json: the ref \"face\" is not the kind of component the code expects"), std::string::npos);
}

// Covers two refusals, a valid file that lacks a required ref and a file that breaks the format.
// After either one the scene must hold nothing of the screen, not even its canvas.
TEST_F(ScreenBuild, AFileWithoutARefTheGameWiresBuildsNothing) {
  screen::Screen s;
  std::string error;
  // "menu" is in the file, so the message names "pullStick" alone.
  EXPECT_FALSE(screen::BuildScreenText(*scene, kSmall, "Small.json", {"menu", "pullStick"}, s, error));
  EXPECT_EQ(error, "Small.json: (top level): no element or widget has the ref \"pullStick\", which the game wires");
  EXPECT_EQ(scene->Find("Canvas"), nullptr);
  // X has neither an anchor nor a size. The whole message is compared, so the second call must
  // replace the text of the first and not add to it.
  EXPECT_FALSE(screen::BuildScreenText(*scene, R"({"format": 1, "canvases": [{"name": "C", "children": [{"name": "X"}]}]})",
                                       "Broken.json", {}, s, error));
  EXPECT_EQ(error, "Broken.json: canvases[0].children[0].size: missing");
  EXPECT_EQ(scene->Find("C"), nullptr);
}

// The file's time stamp decides whether it is read again. "second" gets a later stamp and is
// picked up; "third" gets the stamp of "second" back and must go unnoticed.
TEST_F(ScreenBuild, AnEditedFileIsReadAgainAndAnUnchangedOneIsNot) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "kestrune-screen-test.json";
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // caller sets its stamp. The label goes into the JSON as it is and must need no escaping.
  auto write = [&](const char* label) {
    std::ofstream(file) << R"({"format": 1, "canvases": [{"name": "C", "children": [{"name": "T", "size": [400, 100],
      "text": {"ref": "label", "text": ")" << label << R"("}}]}]})";
  };
  write("first");
  screen::Screen s;
  std::string error;
  ASSERT_TRUE(screen::BuildScreenFile(*scene, file, {"label"}, s, error)) << error;
  EXPECT_EQ(s.Get<kr::Text>("label")->text, "first");

  write("second");
  // Some file systems keep whole seconds: move the stamp on so the change shows.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
  // `s` still holds the first build. The new one must replace its refs, or "label" would name two
  // elements and Get would fail.
  ASSERT_TRUE(screen::BuildScreenFile(*scene, file, {"label"}, s, error)) << error;
  EXPECT_EQ(s.Get<kr::Text>("label")->text, "second");

  // The same stamp: the checked copy is used, not the text on disk.
  const auto stamp = std::filesystem::last_write_time(file);
  // Writing moves the stamp, so the old one was taken beforehand and is put back afterwards. The
  // text on disk now differs while the stamp does not.
  write("third");
  std::filesystem::last_write_time(file, stamp);
  ASSERT_TRUE(screen::BuildScreenFile(*scene, file, {"label"}, s, error)) << error;
  EXPECT_EQ(s.Get<kr::Text>("label")->text, "second");
  std::filesystem::remove(file);
}

TEST_F(ScreenBuild, AMissingFileSaysWhichFile) {
  screen::Screen s;
  std::string error;
  EXPECT_FALSE(screen::BuildScreen(*scene, "NoSuchScreen", {}, s, error));
  // The expected path comes from the same helper the loader's callers use, so the check does not
  // depend on where the screens are kept.
  EXPECT_EQ(error, screen::ScreenFile("NoSuchScreen").string() + ": cannot open the screen file");
}

// Wiring can only be checked on a loaded hole with its controller, so this uses the hole's fixture
// instead of the bare scene above.
class HoleInterfaceFromFile : public holetest::HoleFixture {};

TEST_F(HoleInterfaceFromFile, TheControllerGetsEveryElementItWiresFromTheScreenFile) {
  Load(holetest::FlatRoom());
  // Taken after Load, because the paths below are looked up in the scene the hole runs in.
  kr::Scene* hole = kr::SceneManager::Get().GetActiveScene();
  // The controller's references are the file's elements, at their names.
  struct Wired {
    const char* path;
    // What the controller holds, or null if it was never wired.
    kr::Node* node;
  };
  // Component references are turned into their nodes, with a null check first, so a missing one
  // fails its own comparison instead of crashing the table. OverlookButton is listed twice because
  // the controller holds both the element and its image, and the two must belong together.
  const Wired wired[] = {
      {"Canvas", gc->canvas ? gc->canvas->GetNode() : nullptr},
      {"Canvas/PullArea", gc->pullArea ? gc->pullArea->GetNode() : nullptr},
      {"Canvas/PullStick", gc->pullStick ? gc->pullStick->GetNode() : nullptr},
      {"Canvas/CameraStick", gc->cameraStick ? gc->cameraStick->GetNode() : nullptr},
      {"Canvas/AngleSliderGroup/AngleSlider", gc->angleSlider ? gc->angleSlider->GetNode() : nullptr},
      {"Canvas/AngleSliderGroup/AngleGauge/AngleLine", gc->angleLine.Get()},
      {"Canvas/GroundTypeImgs", gc->groundTypeImgs.Get()},
      {"Canvas/GroundText", gc->groundText ? gc->groundText->GetNode() : nullptr},
      {"Canvas/ScoreText", gc->scoreText ? gc->scoreText->GetNode() : nullptr},
      {"Canvas/MenuButton", gc->menuBtnFrontImg ? gc->menuBtnFrontImg->GetNode() : nullptr},
      {"Canvas/MenuButton/Icon", gc->menuBtnIconPlus ? gc->menuBtnIconPlus->GetNode() : nullptr},
      {"Canvas/MenuButton/IconMinus", gc->menuBtnIconMinus ? gc->menuBtnIconMinus->GetNode() : nullptr},
      {"Canvas/OptionArea", gc->optionArea.Get()},
      {"Canvas/OverlookButton", gc->overlookBtn.Get()},
      {"Canvas/OverlookButton", gc->overlookFrontImg ? gc->overlookFrontImg->GetNode() : nullptr},
      {"Canvas/OverlookButton/Icon", gc->overlookIcon ? gc->overlookIcon->GetNode() : nullptr},
      {"Canvas/CancelView", gc->cancelView.Get()},
      {"StartCutCanvas/StartCutArea", gc->startCutArea.Get()},
      {"CoverCanvas/Cover/AllBlack", gc->allBlack ? gc->allBlack->GetNode() : nullptr},
      {"ExitCanvas/ExitPanel", gc->exitPanel ? gc->exitPanel->GetNode() : nullptr},
  };
  for (const Wired& w : wired) {
    kr::Node* inFile = hole->Find(w.path);
    // Checked before the comparison: if the element were missing and the reference null, the two
    // would compare equal and the row would pass.
    ASSERT_NE(inFile, nullptr) << w.path;
    EXPECT_EQ(w.node, inFile) << w.path;
  }
  // The count must hold before the loop indexes the buttons. Their order matters too, since index
  // 0 is the low level and 2 the high one.
  ASSERT_EQ(gc->qualityBtns.size(), 3u);
  const char* levels[] = {"QualityLow", "QualityMid", "QualityHigh"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gc->qualityBtns[i]->name, levels[i]);
  EXPECT_EQ(gc->overlookIcon->sprite, "eye");
  EXPECT_FLOAT_EQ(gc->pullStick->deadZone, 0.1f);
  // The camera stick needs this handler beside its joystick, on the same element.
  EXPECT_NE(gc->cameraStick->GetNode()->GetComponent<CameraStickHandler>(), nullptr);
  // The slider answers to the room's maximum and starts at the controller's angle.
  EXPECT_EQ(gc->angleSlider->GetMaxValue(), 80);
  // Compared with the controller's own angle instead of a fixed number, so the two must agree
  // whatever the starting angle is.
  EXPECT_EQ(gc->angleSlider->GetValue(), gc->lastAngle);
  // Taps reach the controller: the menu button opens the option menu, a quality button sets the level.
  const bool optionShown = gc->optionOpen;
  // The front image and the button share one element, so the button is reached through the image
  // the controller already holds.
  kr::Button* menu = gc->menuBtnFrontImg->GetNode()->GetComponent<kr::Button>();
  menu->Click();
  // Compared with the state before the tap, so the test holds whether the menu starts open or
  // closed.
  EXPECT_NE(gc->optionOpen, optionShown);
}

}  // namespace
