// A booted game on an empty in-memory store, with the log kept, for the title and between-hole tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/Transition.h"
#include "platform/app/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalDatas.h"

namespace flowtest {

// Boots to the title before each test and records the log; tests then step frames, tap nodes and
// read which scene was asked for. The settings are saved first and restored last because tests may
// replace them.
class BootedGame : public testing::Test {
 protected:
  void SetUp() override {
    savedSettings = kr::Settings::Current();
    token = kr::Log::Subscribe([this](const std::string& m, const std::string&, kr::LogType) { log.push_back(m); });
    Boot();
  }
  void TearDown() override {
    kr::Log::Unsubscribe(token);
    kr::Engine::Get().Reset();
    kr::Prefs::Close();
    GlobalDatas::ResetForTests();
    kr::Settings::SetCurrent(savedSettings);
  }
  // May be called again inside a test. Closing the store empties it, so nothing saved by an
  // earlier round remains.
  void Boot() {
    kr::Engine::Get().Reset();
    kr::Prefs::Close();
    GlobalDatas::ResetForTests(false);
    ASSERT_TRUE(kr::SceneManager::Get().LoadScene("Boot"));
    // The title opens at the end of the first frame and starts in the second.
    Frames(2);
    ASSERT_EQ(kr::SceneManager::Get().GetActiveSceneName(), "Title");
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) kr::Engine::Get().Frame(1.0 / 60.0);
  }
  // Press and release go into separate frames, so the game sees both.
  static void Tap(kr::Node* node) {
    ASSERT_NE(node, nullptr);
    kr::Vec2 p = kr::RectTransform::FrameOf(node).World().center();
    kr::Input::QueuePointerDown(p.x, p.y);
    Frames(1);
    kr::Input::QueuePointerUp();
    Frames(1);
  }
  // Counts log lines that contain the text, not its occurrences.
  int Count(const std::string& text) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(),
                                          [&](const std::string& m) { return m.find(text) != std::string::npos; }));
  }
  // The substitute text keeps a missing Transition from looking like "nothing requested", which is
  // the empty string.
  static std::string Loading() { return Transition::In ? Transition::In->loadingScene : "<no Transition>"; }

  std::vector<std::string> log;
  int token = 0;
  kr::Settings savedSettings;
};

}  // namespace flowtest
