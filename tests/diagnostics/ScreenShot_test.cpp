// The S key's screenshot: its file name from the local time, and the request and log line it makes.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <string>
#include <vector>

#include "diagnostics/ScreenShot.h"
#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/window/Screenshot.h"

using namespace kr;
using Clock = std::chrono::system_clock;

namespace {

// Builds a moment from local calendar fields. std::tm counts years from 1900 and months from 0, so
// March 2024 is stored as 124 and 2. The value -1 lets mktime work out whether summer time
// applies. Milliseconds are added afterwards because time_t is turned into whole seconds here.
Clock::time_point Local(int year, int month, int day, int hour, int minute, int second, int millis = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&t)) + std::chrono::milliseconds(millis);
}

}  // namespace

// Both the moment and the name go through local time, so the expected names hold in whatever time
// zone the test runs. The fields are padded to two digits: 9:14:07 on 5 March becomes 0305091407.
TEST(ScreenShotName, IsSsThenTheLocalTimeWithTwoDigitFieldsThenPng) {
  struct Case {
    Clock::time_point when;
    const char* name;
  } cases[] = {
      {Local(2024, 3, 5, 9, 14, 7), "ss20240305091407.png"},
      {Local(2024, 12, 31, 23, 59, 59), "ss20241231235959.png"},
      {Local(2025, 1, 1, 0, 0, 0), "ss20250101000000.png"},
      {Local(1999, 10, 9, 8, 7, 6), "ss19991009080706.png"},
      {Local(2024, 2, 29, 12, 0, 1, 999), "ss20240229120001.png"},  // milliseconds play no part
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenShot::FileName(c.when), c.name);
}

TEST(ScreenShotName, TwoPressesInOneSecondShareANameAndTheNextSecondDoesNot) {
  // The start is 10 ms into the second. Adding 980 gives 990, still the same second, while adding
  // 990 gives 1000 and moves on to the next.
  Clock::time_point first = Local(2024, 3, 5, 9, 14, 7, 10);
  EXPECT_EQ(ScreenShot::FileName(first), ScreenShot::FileName(first + std::chrono::milliseconds(980)));
  EXPECT_NE(ScreenShot::FileName(first), ScreenShot::FileName(first + std::chrono::milliseconds(990)));
}

namespace {

// Runs one ScreenShot component in a scene of its own and collects the log with its types.
// ScreenShot is the component under test and Screenshot the platform's request queue; the queue is
// reset before and after each test so that no request passes from one to the next.
class ScreenShotKey : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Screenshot::Reset();
    SceneManager::Get().RegisterScene("ScreenShotTest", [](Scene& s) { s.CreateNode("shot")->AddComponent<ScreenShot>(); });
    SceneManager::Get().LoadScene("ScreenShotTest");
    // The callback holds `this`, so TearDown has to unsubscribe before the fixture is destroyed.
    token = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) { lines.push_back({m, t}); });
  }
  void TearDown() override {
    Log::Unsubscribe(token);
    Screenshot::Reset();
    Engine::Get().Reset();
  }
  static void Frame() { Engine::Get().Frame(1.0 / 60); }
  // Compares whole messages, so an error that merely contains the word is not counted as a
  // request.
  int Count(const std::string& message) const {
    int n = 0;
    for (auto& l : lines) n += l.first == message;
    return n;
  }

  struct Line {
    std::string first;
    LogType second;
  };
  std::vector<Line> lines;
  int token = 0;
};

}  // namespace

TEST_F(ScreenShotKey, OnlyTheSKeyAsksForAPictureInTheDataFolderAndLogsScreenshot) {
  // The component needs a frame to start before keys are queued.
  Frame();
  Input::QueueKey(SDLK_a);
  Input::QueueKey(SDLK_RETURN);
  Frame();
  EXPECT_EQ(Count("screenshot"), 0);

  // The clock may pass into a new second during the frame, so the name is taken on both sides of
  // it and either one is accepted below.
  std::string before = ScreenShot::FileName(Time::Now());
  Input::QueueKey(SDLK_s);
  Frame();
  std::string after = ScreenShot::FileName(Time::Now());
  EXPECT_EQ(Count("screenshot"), 1);
  // This run draws nothing, so the request is dropped with an error that names the file.
  std::string expected = (App::DataDir() / before).string(), expectedLater = (App::DataDir() / after).string();
  bool named = false;
  for (auto& l : lines)
    if (l.second == LogType::Error && (l.first.find(expected) != std::string::npos ||
                                       l.first.find(expectedLater) != std::string::npos))
      named = true;
  EXPECT_TRUE(named) << "an error naming " << expected;
  EXPECT_TRUE(Screenshot::Pending().empty());
  // Another frame without a key must not repeat the request.
  Frame();
  EXPECT_EQ(Count("screenshot"), 1) << "one press, one picture";
}

TEST_F(ScreenShotKey, AnSTypedIntoATextFieldIsALetterNotARequest) {
  Frame();
  Input::SetTextInputActive(true);
  Input::QueueKey(SDLK_s);
  Frame();
  EXPECT_EQ(Count("screenshot"), 0);
  // The same key works again once text input is off, so it was the text field that held it back
  // and not a component that had stopped listening.
  Input::SetTextInputActive(false);
  Input::QueueKey(SDLK_s);
  Frame();
  EXPECT_EQ(Count("screenshot"), 1);
}

TEST_F(ScreenShotKey, TheScreenSaysWhetherThePictureWasSavedThenClears) {
  Frame();
  ScreenShot* component = Engine::Get().FindFirst<ScreenShot>();
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->NoticeText(), "");

  // Nothing draws here, so the request fails: the notice must not claim a file.
  Input::QueueKey(SDLK_s);
  Frame();
  // The first frame takes the key and makes the request; the second gives the component time to
  // see how it ended.
  Frame();
  EXPECT_EQ(component->NoticeText(), "Screenshot not saved (the log says why)");

  // A presenter that saves a real file: the notice names it.
  Screenshot::SetPresenter(true);
  Input::QueueKey(SDLK_s);
  Frame();
  // With a presenter set, the request stays pending after the frame instead of being dropped, so
  // its path can be read here.
  ASSERT_EQ(Screenshot::Pending().size(), 1u);
  std::filesystem::path file = Screenshot::Pending().front();
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // component looks for it.
  std::ofstream(file) << "png";
  Screenshot::Reset();  // taken, as the window loop does after drawing
  Frame();
  EXPECT_EQ(component->NoticeText(), "Screenshot saved: " + file.filename().string());
  // Frames last 1/60 s, so a notice of 3 seconds would take 180 of them; the two extra allow for
  // rounding.
  for (int i = 0; i < static_cast<int>(ScreenShot::kNoticeSeconds * 60) + 2; ++i) Frame();
  EXPECT_EQ(component->NoticeText(), "") << "gone after a moment";
  // The presenter setting is shared by the whole program, so it is put back for the tests that
  // follow.
  Screenshot::SetPresenter(false);
  std::filesystem::remove(file);
}
