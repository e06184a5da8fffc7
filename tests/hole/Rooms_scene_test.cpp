// Each room of the courses can be holed within par + 1 from the tee by the golfer, with nothing but the
// pull stick and the slider; `kestrune --golf` says so in its last line; `--scene` starts a hole as chosen.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hole/GameController.h"
#include "hole/golf/Golfer.h"
#include "hole/golf/HoleDriver.h"
#include "platform/core/SceneManager.h"
#include "support/GolferWorkers.h"
#include "support/ShippedHoles.h"

namespace {

// Holes each shipped room again from recorded strokes, and lets the golfer search afresh when the
// recording is absent, unreadable, too long or no longer ends in the cup. Strokes are stored as
// text, one to a line, so what WritePlans saves ReadPlans loads on a later run. The tests after
// that start the built binary as a child process and judge it by its exit code and printed text,
// with a data directory under the system's temporary directory that they remove at the end.
class RoomPlay : public ::testing::TestWithParam<const char*> {};

// The command goes through a shell, so a caller that wants stderr in the result appends 2>&1. When
// the pipe cannot be opened exitCode is left as it was, which is why callers preset it to -1.
std::string RunCommand(const std::string& command, int& exitCode) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buf;
  while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out += buf.data();
  int status = pclose(pipe);
  // pclose gives a wait status, not an exit code: WEXITSTATUS unpacks it for a child that exited,
  // and a child ended by a signal has no exit code and reports -1.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// Trailing newlines go first, or the last line of "a\nb\n" would come out empty instead of "b".
// Text with no newline left is returned whole.
std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  size_t at = t.rfind('\n');
  return at == std::string::npos ? t : t.substr(at + 1);
}

}  // namespace

// The golfer's way round each room is kept beside the tests: replaying it through the controls on this
// build proves the hole can be holed within par + 1 in seconds. When it no longer holes out (the room or
// the physics changed) the golfer searches again, which takes minutes; KR_RECORD_PLANS=1 keeps its new way.
std::filesystem::path PlanFile(const std::string& scene) {
  return std::filesystem::path(KR_TEST_DIR) / "hole" / "plans" / (scene + ".plan");
}

// One stroke a line: slider, turn, turn frames, pull, settle frames.
bool ReadPlans(const std::filesystem::path& file, std::vector<ShotPlan>& plans) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ShotPlan p;
    // A line that is short of a field or holds something other than a number rejects the whole
    // file. Strokes read before it stay in plans, so the vector counts only when the result is
    // true.
    if (!(fields >> p.slider >> p.turn >> p.turnFrames >> p.pull >> p.settleFrames)) return false;
    plans.push_back(p);
  }
  // A file of nothing but comments and blank lines counts as no recording, so a caller that gets
  // true has at least one stroke.
  return !plans.empty();
}

void WritePlans(const std::filesystem::path& file, const std::string& scene, const std::vector<ShotPlan>& plans) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file);
  out << "# " << scene << ": the golfer's strokes (slider, turn, turn frames, pull, settle frames)\n";
  char line[160];
  for (const ShotPlan& p : plans) {
    // Nine significant digits carry a single-precision value through text unchanged; fewer could
    // alter a stroke slightly and send the replayed ball elsewhere. The field order must match the
    // one ReadPlans extracts.
    std::snprintf(line, sizeof line, "%.9g %.9g %d %.9g %d\n", p.slider, p.turn, p.turnFrames, p.pull, p.settleFrames);
    out << line;
  }
}

TEST_P(RoomPlay, TheGolferHolesOutWithinParPlusOne) {
  const std::string scene = GetParam();
  if (!kr::SceneManager::Get().HasScene(scene)) GTEST_SKIP() << "assets/rooms/" << scene << ".json is not there";
  std::vector<ShotPlan> kept;
  if (ReadPlans(PlanFile(scene), kept)) {
    std::string error;
    std::vector<ShotOutcome> outcomes = Golfer::Replay(scene, 1, kept, error);
    // Read after the replay, from the controller that is there by then. With no controller par is
    // 0, and just a single-stroke recording could pass the check below.
    const int par = HoleDriver::Controller() ? HoleDriver::Controller()->parSetPoint : 0;
    bool clean = error.empty() && outcomes.size() == kept.size();
    // Each stroke before the last must come to rest outside the cup. With par 3 and three kept
    // strokes, outcomes 0 and 1 must rest unholed and outcome 2 must hole; five strokes fail even
    // if the last one holes, as the limit is 4. Writing i + 1 < size avoids the wrap that size - 1
    // would give for an empty list.
    for (size_t i = 0; clean && i + 1 < outcomes.size(); ++i) clean = outcomes[i].rested && !outcomes[i].holed;
    if (clean && outcomes.back().holed && static_cast<int>(kept.size()) <= par + 1) {
      std::cout << "replayed " << scene << ": holed in " << kept.size() << " strokes (par " << par << ")\n";
      return;
    }
    std::cout << scene << ": the kept strokes no longer hole out" << (error.empty() ? "" : " (" + error + ")")
              << "; the golfer searches again\n";
  }
  std::ostringstream log;
  Golfer::Options options;
  options.workers = kr::test::kGolferWorkers;
  Golfer::Round round = Golfer::Play(scene, options, log);
  std::cout << log.str();
  ASSERT_TRUE(round.error.empty()) << round.error;
  EXPECT_TRUE(round.holed) << scene;
  EXPECT_LE(round.strokes, round.par + 1) << scene;
  EXPECT_EQ(static_cast<int>(round.plans.size()), round.strokes) << "one plan per stroke, no penalty strokes";
  const char* record = std::getenv("KR_RECORD_PLANS");
  // An unset or empty variable leaves the kept files alone, and a round that did not hole out is
  // not written.
  if (round.holed && record && *record) WritePlans(PlanFile(scene), scene, round.plans);
}

INSTANTIATE_TEST_SUITE_P(Shipped, RoomPlay, ::testing::ValuesIn(kr::test::ShippedHoles()),
                         kr::test::HoleName);

TEST(GolfCommand, PrintsAStrokeLineEachAndTheVerdictLast) {
  const std::string scene = "Hole1_1";
  if (!kr::SceneManager::Get().HasScene(scene)) GTEST_SKIP() << "assets/rooms/" << scene << ".json is not there";
  std::string dir = std::filesystem::temp_directory_path() / "kestrune-golf-test";
  std::filesystem::remove_all(dir);
  int code = -1;
  std::string out = RunCommand(std::string(KR_BINARY) + " --headless --data-dir " + dir + " --golf " + scene, code);
  std::string last = LastLine(out);
  EXPECT_EQ(code, 0) << out;
  // rfind with start position 0 can match at the front alone, so this tests that the line begins
  // with the verdict.
  EXPECT_EQ(last.rfind("holed " + scene + " in ", 0), 0u) << last;
  EXPECT_NE(last.find(" strokes (par "), std::string::npos) << last;
  EXPECT_NE(out.find("stroke 1: "), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

TEST(GolfCommand, AnUnknownSceneIsNamedAndFails) {
  std::string dir = std::filesystem::temp_directory_path() / "kestrune-golf-test-bad";
  int code = -1;
  // stderr is joined to the output so that the scene's name is found whichever stream the message
  // goes to.
  std::string out = RunCommand(std::string(KR_BINARY) + " --headless --data-dir " + dir + " --golf Hole7_3 2>&1", code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("Hole7_3"), std::string::npos) << out;
  EXPECT_EQ(LastLine(out), "not holed Hole7_3 after 0 strokes (par 0)");
  std::filesystem::remove_all(dir);
}

TEST(SceneOption, StartsAFreePlayOfTheHoleItNamesWithItsTablesPar) {
  const std::string dir = std::filesystem::temp_directory_path() / "kestrune-scene-option-test";
  const std::string script = dir + "/par.scn";
  std::filesystem::create_directories(dir);
  {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the binary reads it.
    std::ofstream(script) << "wait 0.5\nget GameController.parSetPoint\nget GlobalDatas.select_hole_number\n";
  }
  struct Case {
    const char* scene;
    const char* par;
    const char* hole;
  } cases[] = {{"Hole1_5", "4", "5"}, {"Hole2_2", "4", "2"}, {"Hole1_1", "3", "1"}};
  for (const Case& c : cases) {
    if (!kr::SceneManager::Get().HasScene(c.scene)) continue;
    int code = -1;
    std::string out = RunCommand(std::string(KR_BINARY) + " --headless --data-dir " + dir + " --scene " + c.scene +
                                     " --script " + script + " 2>&1",
                                 code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find(std::string("GameController.parSetPoint = ") + c.par), std::string::npos) << c.scene << "\n" << out;
    EXPECT_NE(out.find(std::string("GlobalDatas.select_hole_number = ") + c.hole), std::string::npos) << out;
  }
  std::filesystem::remove_all(dir);
}
