// A fresh launch for the game-state tests: an empty store in a temp folder and the log lines meanwhile.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/GlobalDatas.h"

// Gives a game-state test its own preference store in a new temporary folder and collects the log
// lines written while the test runs. Set-up opens the store first, then resets the engine, sets up
// GlobalDatas and subscribes to the log last, so messages from that first set-up are not
// collected. The helpers then search the collected lines by type and text, and a relaunch repeats
// the open, reset and set-up steps on the same folder. The printer shows a hole record field by
// field when an expectation fails.
inline void PrintTo(const GlobalDatas::HoleResult& r, std::ostream* os) {
  *os << "{hole " << r.hole << ", par " << r.par << ", score " << r.score << ", diff " << r.diff << ", level "
      << r.level << "}";
}

namespace kr::test {

struct LogLine {
  LogType type;
  std::string text;
};

class GameStateTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and dir can be
    // taken from it only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kr-state-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ASSERT_EQ(Prefs::Open(dir), PrefStore::OpenResult::Opened);
    Engine::Get().Reset();
    GlobalDatas::SetUp();
    token = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) { lines.push_back({t, m}); });
  }
  void TearDown() override {
    // The callback captures this fixture, so it has to be removed before the fixture is destroyed.
    Log::Unsubscribe(token);
    Prefs::Close();
    Engine::Get().Reset();
    // With an error code, a failed removal does not throw out of the tear-down.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Closes and reopens the store and sets up again: what a new launch of the game sees.
  void Relaunch() {
    Prefs::Close();
    ASSERT_EQ(Prefs::Open(dir), PrefStore::OpenResult::Opened);
    Engine::Get().Reset();
    GlobalDatas::SetUp();
  }

  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (l.type == LogType::Warning) out.push_back(l.text);
    return out;
  }
  bool Erred(const std::string& a, const std::string& b = {}) const {
    for (auto& l : lines)
      if (l.type == LogType::Error && l.text.find(a) != std::string::npos && l.text.find(b) != std::string::npos)
        return true;
    return false;
  }
  bool Warned(const std::string& a, const std::string& b = {}) const {
    for (auto& w : Warnings())
      if (w.find(a) != std::string::npos && w.find(b) != std::string::npos) return true;
    return false;
  }
  int InfoCount(const std::string& exact) const {
    int n = 0;
    for (auto& l : lines)
      if (l.type == LogType::Log && l.text == exact) n++;
    return n;
  }

  std::filesystem::path dir;
  std::vector<LogLine> lines;
  int token = 0;
};

}  // namespace kr::test
