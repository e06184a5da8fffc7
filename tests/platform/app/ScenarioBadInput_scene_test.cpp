// Scenario input that is out of range or cannot run: refused with a message, never narrowed,
// wrapped or run as if nothing were wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "AppProbe.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/app/LogRecorder.h"
#include "platform/app/ScenarioRunner.h"

using namespace kr;

namespace {

// Each script gets a fresh engine, loop, runner and output stream from Run, so a row of a table
// can't see what the row before it did. The fixture keeps only log_ between runs, plus the probe's
// static field, which TearDown puts back.
class BadInput : public ::testing::Test {
 protected:
  void SetUp() override { apptest::RegisterProbe(); }
  void TearDown() override {
    // A static member outlives the scene's objects. Without this line, the 6 that a script stores
    // in it would still be there for a later test that expects 5.
    apptest::AppProbe::shared = 5;
    Engine::Get().Reset();
    Input::Reset();
  }

  struct Result {
    int code;
    std::string out;
  };
  // When file is given, its script is run and text is ignored. Otherwise text runs under the name
  // test.scn. The caller gets the exit code with everything written to out.
  Result Run(const std::string& text, const std::filesystem::path* file = nullptr) {
    // One table runs many scripts inside a single test, so clearing in TearDown alone would come
    // too late.
    Engine::Get().Reset();
    Input::Reset();
    Input::Install();
    std::ostringstream out;
    HeadlessLoop loop;
    ScenarioRunner runner(loop, &log_, out);
    // The callback holds loop by reference, so loop is declared before runner and outlives it. The
    // failure text is copied out on success too; the returned bool decides whether the start
    // worked.
    runner.SetStart([&loop](std::string& failure) {
      bool ok = loop.StartScene("AppProbeScene");
      failure = loop.Failure();
      return ok;
    });
    int code = file ? runner.RunFile(*file) : runner.RunText(text, "test.scn");
    return {code, out.str()};
  }

  // The exit code must match exactly, but the output only has to begin with the expected text. A
  // row can therefore stop before a long tail such as the list of scenes, and a row with "" checks
  // nothing but the code.
  void RunTable(const std::vector<std::tuple<const char*, int, const char*>>& cases) {
    for (auto& [text, code, out] : cases) {
      Result r = Run(text);
      EXPECT_EQ(r.code, code) << text << "\n" << r.out;
      EXPECT_EQ(r.out.substr(0, std::string(out).size()), out) << text;
    }
  }

  LogRecorder log_;
};

}  // namespace

// The value 2 reads back as Fast and 3 is the first number past the end, so the rows try both
// sides of the range as well as an unknown name. Field assignment and call arguments are both
// covered, since either could let a bad number through.
TEST_F(BadInput, AnEnumerationTakesOnlyItsOwnValuesByNameOrNumber) {
  RunTable({
      {"set AppProbe.mode 2\nexpect AppProbe.mode == Fast", 0, ""},
      {"set AppProbe.mode Off\nget AppProbe.mode", 0, "AppProbe.mode = Off\n"},
      {"call AppProbe.Describe 2 x", 0, "AppProbe.Describe = \"Fast:x\"\n"},
      {"set AppProbe.mode 7", 2, "ERROR line 1: cannot set AppProbe.mode: 7 is not a value of ProbeMode (Off, Slow, Fast)"},
      {"set AppProbe.mode -1", 2, "ERROR line 1: cannot set AppProbe.mode: -1 is not a value of ProbeMode"},
      {"set AppProbe.mode Medium", 2, "ERROR line 1: cannot set AppProbe.mode: \"Medium\" is not a value of ProbeMode"},
      {"call AppProbe.Describe 3 x", 2, "ERROR line 1: bad argument for AppProbe.Describe: 3 is not a value of ProbeMode"},
  });
}

// The accepted rows sit on the 32-bit limits, and the refused ones start one step past them. Cut
// to 32 bits, 4294967297 would become 1 and 4294967296 would become 0, a believable count or a
// valid index, so only an error shows the mistake. 12.0 passes because it is whole. A bad vector
// member gives code 2, while an index past the end of a list is a failed read with code 1.
TEST_F(BadInput, NumbersOutsideTheTargetsRangeAreErrorsNotWrapped) {
  RunTable({
      {"set AppProbe.count 2147483647\nget AppProbe.count", 0, "AppProbe.count = 2147483647\n"},
      {"set AppProbe.count -2147483648\nget AppProbe.count", 0, "AppProbe.count = -2147483648\n"},
      {"set AppProbe.count 12.0\nget AppProbe.count", 0, "AppProbe.count = 12\n"},
      {"set AppProbe.count 4294967297", 2, "ERROR line 1: cannot set AppProbe.count: 4294967297 is out of range"},
      {"set AppProbe.count 2147483648", 2, "ERROR line 1: cannot set AppProbe.count: 2147483648 is out of range"},
      {"set AppProbe.count -2147483649", 2, "ERROR line 1: cannot set AppProbe.count: -2147483649 is out of range"},
      {"set AppProbe.count 1e30", 2, "ERROR line 1: cannot set AppProbe.count: 1e+30 is out of range"},
      {"set AppProbe.count -1e300", 2, "ERROR line 1: cannot set AppProbe.count: -1e+300 is out of range"},
      {"set AppProbe.speed 1e300", 2, "ERROR line 1: cannot set AppProbe.speed: 1e+300 is out of range"},
      {"set AppProbe.offset (1, 1e300, 0)", 2, "ERROR line 1: a vector's numbers must fit in 32 bits"},
      {"call AppProbe.Add 4294967296 1", 2, "ERROR line 1: bad argument for AppProbe.Add: 4294967296 is out of range"},
      {"call AppProbeStatics.Triple 1e19", 2, "ERROR line 1: bad argument for AppProbeStatics.Triple: 1e+19 is out of range"},
      {"get AppProbe.offset[4294967296]", 2, "ERROR line 1: AppProbe.offset is a 3-vector; it has no member [4294967296]"},
      {"set AppProbe.offset[4294967296] 5", 2, "ERROR line 1: AppProbe.offset is a 3-vector; it has no member [4294967296]"},
      {"get AppProbe.list[4294967296]", 1, "FAIL line 1: AppProbe.list[4294967296] = <AppProbe.list[4294967296] is past the end"},
  });
}

// The limit of 86400 seconds is 24 * 60 * 60. The clock adds 16667 µs a frame: the start frame
// gives 0.016667, and two more give 3 * 16667 = 50001 µs, printed as 0.050001.
TEST_F(BadInput, DurationsPastADayAreErrorsAndTheClockPrintsItsExactValue) {
  RunTable({
      {"wait 1e13", 2, "ERROR line 1: the seconds must be at most 86400"},
      {"wait 1e300", 2, "ERROR line 1: the seconds must be at most 86400"},
      {"until AppProbe.count == 1 timeout 1e300", 2, "ERROR line 1: the timeout must be at most 86400"},
      {"until AppProbe.count == 1 timeout 1e13", 2, "ERROR line 1: the timeout must be at most 86400"},
      {"get time", 0, "time = 0.016667\n"},
      {"frames 2\nget time", 0, "time = 0.050001\n"},
      {"wait 1\nget frame", 0, "frame = 61\n"},
  });
}

TEST_F(BadInput, ScenesAndScreenshotsThatCannotRunAreFoundBeforeTheRunStarts) {
  // The failing check comes first: only a check made before the run reports the later line.
  RunTable({
      {"expect AppProbe.count == 8\nscene NoSuchScene", 2, "ERROR line 2: unknown scene NoSuchScene (scenes: "},
      {"expect AppProbe.count == 8\nscreenshot shot.png", 2, "ERROR line 2: screenshot needs --render\n"},
      {"expect AppProbe.count == 8\nscene AppProbeEmpty", 1, "FAIL line 1: "},
  });
}

TEST_F(BadInput, AScriptThatCannotBeReadIsAnError) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kr-badinput-script-dir";
  std::filesystem::create_directories(dir);
  // The empty text plays no part here, because Run prefers the path. A folder exists yet holds no
  // script, so testing for existence alone would not catch it.
  Result folder = Run("", &dir);
  EXPECT_EQ(folder.code, ScenarioRunner::kMalformed) << folder.out;
  EXPECT_NE(folder.out.find("ERROR: cannot read the script " + dir.string()), std::string::npos) << folder.out;
  const std::filesystem::path missing = dir / "none.scn";
  Result absent = Run("", &missing);
  EXPECT_EQ(absent.code, ScenarioRunner::kMalformed) << absent.out;
  std::filesystem::remove_all(dir);
}

// The empty scene has no live AppProbe, which makes the instance field count fail with code 1
// while the static field still reads and writes. The second row leaves 6 behind for TearDown to
// undo.
TEST_F(BadInput, AStaticFieldOfAComponentClassNeedsNoLiveInstance) {
  RunTable({
      {"scene AppProbeEmpty\nexpect AppProbe.shared == 5", 0, ""},
      {"scene AppProbeEmpty\nset AppProbe.shared 6\nget AppProbe.shared", 0, "AppProbe.shared = 6\n"},
      {"scene AppProbeEmpty\nget AppProbe.count", 1, "FAIL line 2: AppProbe.count = <no live AppProbe"},
  });
}
