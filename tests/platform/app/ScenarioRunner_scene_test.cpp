// Running scenario text on live scenes: output and exit codes, frame timing, input, and the start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "AppProbe.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/app/LogRecorder.h"
#include "platform/app/ScenarioRunner.h"

using namespace kr;

namespace {

// Run plays one script on a clean engine and hands back the exit code and output. The scene it
// loaded stays alive after Run returns, until the next Run or TearDown, so a test may go on to
// inspect it.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { apptest::RegisterProbe(); }
  void TearDown() override {
    // A script that calls AppProbe.Freeze stops game time. The scale goes back to 1 so that the
    // next test's waits can finish.
    Time::SetTimeScale(1);
    Engine::Get().Reset();
  }

  struct Result {
    int code;
    std::string out;
  };
  // Starts from the probe scene unless told otherwise.
  // Each run starts from a clean engine at frame 0.
  Result Run(const std::string& text, ScenarioRunner::StartFn start = nullptr) {
    // The reset is at the beginning, not the end, of a run: scripts in one test stay apart, yet
    // the scene is left for the test to look at.
    Engine::Get().Reset();
    Input::Install();
    std::ostringstream out;
    HeadlessLoop loop;
    ScenarioRunner runner(loop, &log_, out);
    // With no start given, the lambda loads the probe scene. It refers to the local loop, which is
    // declared before runner and so lives longer.
    runner.SetStart(start ? start : [&loop](std::string& failure) {
      bool ok = loop.StartScene("AppProbeScene");
      failure = loop.Failure();
      return ok;
    });
    int code = runner.RunText(text, "test.scn");
    return {code, out.str()};
  }

  // Being a member, the recorder exists before the test body runs, so lines logged ahead of Run
  // are counted too.
  LogRecorder log_;
};

}  // namespace

// The rows go by exit code: 0 for a script that ran through, 1 for a check or call that failed,
// and 2 for a line that is malformed or can't be carried out. The third row starts with a UTF-8
// byte order mark and has CRLF line ends, neither of which may reach the commands. In the rows
// where a good get comes before a bad line, the output must begin with ERROR, which proves that
// the get never printed its value.
TEST_F(RunnerTest, PrintsResultsAndReportsTheFirstProblem) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"", 0, ""},
      {"# only a comment\n\n", 0, ""},
      {"\xEF\xBB\xBFget AppProbe.count\r\nget AppProbe.flag\r\n", 0, "AppProbe.count = 7\nAppProbe.flag = true\n"},
      {"get AppProbe.count\nget AppProbe.offset\n", 0, "AppProbe.count = 7\nAppProbe.offset = (1, 2, 3)\n"},
      {"get pref.int \"Never Set\"", 0, "pref.int \"Never Set\" = 0\n"},
      {"call AppProbe.Add 2 3", 0, "AppProbe.Add = 5\n"},
      {"call AppProbe.Add(2, 3)", 0, "AppProbe.Add(2, 3) = 5\n"},
      {"call AppProbe.Describe Fast \"a b\"", 0, "AppProbe.Describe = \"Fast:a b\"\n"},
      {"call AppProbe.Reset\nget AppProbe.count", 0, "AppProbe.count = 0\n"},
      {"set AppProbe.count 3\nexpect AppProbe.count == 3", 0, ""},
      {"print \"two\\nlines\"\nprint bare words", 0, "two\nlines\nbare words\n"},
      {"expect AppProbe.count == 8\nprint \"not reached\"", 1, "FAIL line 1: AppProbe.count = 7, expected == 8\n"},
      {"expect AppProbe.speed ~= 1.6 0.05", 1, "FAIL line 1: AppProbe.speed = 1.5, expected ~= 1.6 within 0.05\n"},
      {"expect AppProbe.mode == Fast", 1, "FAIL line 1: AppProbe.mode = Slow, expected == Fast\n"},
      {"expect AppProbe.label != \"start\"", 1, "FAIL line 1: AppProbe.label = \"start\", expected != \"start\"\n"},
      {"until AppProbe.count == 100 timeout 0.5", 1,
       "FAIL line 1: AppProbe.count = 7, expected == 100 (timed out after 0.5 s)\n"},
      {"scene AppProbeEmpty\nexpect AppProbe.count == 7", 1,
       "FAIL line 2: AppProbe.count = <no live AppProbe in the loaded scenes>, expected == 7\n"},
      {"scene AppProbeEmpty\nget AppProbe.count", 1,
       "FAIL line 2: AppProbe.count = <no live AppProbe in the loaded scenes>\n"},
      {"call AppProbe.Explode", 1, "FAIL line 1: exception: probe exploded\n"},
      // Malformed lines stop the script before anything runs, wherever they are.
      {"get AppProbe.count\nframes x", 2, "ERROR line 2: the frame count must be a whole number, not x (usage: frames N)\n"},
      {"get AppProbe.count\n\nget Nope.x", 2, "ERROR line 3: unknown class Nope\n"},
      {"jump 3", 2, "ERROR line 1: unknown command jump"},
      {"expect AppProbe.count = 7", 2, "ERROR line 1: unknown comparison ="},
      {"expect AppProbe.count ~= 7", 2, "ERROR line 1: the tolerance is missing"},
      {"expect AppProbe.count == 7 8", 2, "ERROR line 1: unexpected 8"},
      {"until AppProbe.count == 7 timeout", 2, "ERROR line 1: the timeout is missing"},
      {"until AppProbe.count == 7 soon 3", 2, "ERROR line 1: expected 'timeout'"},
      {"wait -1", 2, "ERROR line 1: the seconds must be 0 or more"},
      {"stick pull 2 0", 2, "ERROR line 1: H must lie in -1..1"},
      {"touch 0 press 1 2", 2, "ERROR line 1: unknown touch phase press"},
      {"key Escap", 2, "ERROR line 1: unknown key Escap"},
      {"pref set-int K 1.5", 2, "ERROR line 1: the value must be a whole number"},
      {"set pref.int K 3", 2, "ERROR line 1: only CLASS.field can be set"},
      {"call AppProbe.Add 1", 2, "ERROR line 1: AppProbe.Add takes 2 arguments, got 1\n"},
      {"call AppProbe.Add(1, 2) 3", 2, "ERROR line 1: give the arguments either in parentheses"},
      {"print \"open", 2, "ERROR line 1: column 7: string is not closed"},
      // Errors that only show once the game runs.
      {"expect AppProbe.flag == 1", 2, "ERROR line 1: cannot compare bool true with integer 1 by ==\n"},
      {"call AppProbe.Add 1 \"x\"", 2, "ERROR line 1: bad argument for AppProbe.Add: expected an integer"},
      {"set AppProbe.nope 1", 2, "ERROR line 1: AppProbe has no field nope"},
      {"scene NoSuchScene", 2, "ERROR line 1: unknown scene NoSuchScene (scenes: "},
      {"screenshot shot.png", 2, "ERROR line 1: screenshot needs --render\n"},
  };
  // A separate Run for each row means that count is 7 again even after a row that set it to 3 or
  // reset it to 0.
  for (auto& [text, code, out] : cases) {
    Result r = Run(text);
    EXPECT_EQ(r.code, code) << text << "\n" << r.out;
    // Only the beginning is compared. An expected text ending in a newline fixes the whole first
    // line; one without it leaves the rest of the message open.
    EXPECT_EQ(r.out.substr(0, std::string(out).size()), out) << text;
  }
}

// A wait runs whole frames until the time is reached, so it rounds up. 0.5 s needs 30 frames and
// ends at frame 31, while 0.01 s still costs one and ends at frame 2. A tap takes two frames, from
// 1 to 3, and loading a scene takes one.
TEST_F(RunnerTest, AdvancesFramesOfASixtiethOfASecond) {
  // The start (a scene load and one frame) is frame 1.
  const std::pair<const char*, const char*> cases[] = {
      {"frames 0", "frame = 1"},
      {"frames 5", "frame = 6"},
      {"wait 0", "frame = 1"},
      {"wait 1", "frame = 61"},
      {"wait 0.5", "frame = 31"},
      {"wait 0.01", "frame = 2"},
      {"scene AppProbeScene", "frame = 2"},
      {"tap 10 10", "frame = 3"},
      // Already true: no frame runs.
      {"until AppProbe.count == 7", "frame = 1"},
      // AppProbe.updates was 1 after the start; each frame adds one.
      {"until AppProbe.updates >= 10", "frame = 10"},
      {"until AppProbe.updates == 4 timeout 10", "frame = 4"},
  };
  // The get frame added to each script prints the only output, so here the comparison is exact and
  // not by prefix.
  for (auto& [text, frame] : cases) {
    Result r = Run(std::string(text) + "\nget frame");
    EXPECT_EQ(r.code, 0) << text << "\n" << r.out;
    EXPECT_EQ(r.out, std::string(frame) + "\n") << text;
  }
  // No timeout is written in this script, so the message shows the default of 30 seconds.
  Result timeout = Run("until AppProbe.count == 100\nget frame");
  EXPECT_EQ(timeout.code, 1);
  EXPECT_NE(timeout.out.find("(timed out after 30 s)"), std::string::npos) << timeout.out;
  // 2.5 / 0.016667 is about 149.997, which rounds up to 150 frames.
  Result timed = Run("wait 2.5\nget time");
  EXPECT_EQ(timed.out, "time = 2.516717\n");  // the start frame and 150 more, of 16667 µs each
}

// A wait measured in game time would never end at time scale 0, so it stops with a failure after
// 600 frames without movement. The second script runs 700 frames, more than that limit, and ends
// at 1 + 700 = 701.
TEST_F(RunnerTest, WaitingGivesUpWhenGameTimeStandsStill) {
  Result r = Run("call AppProbe.Freeze\nwait 1");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "FAIL line 2: game time has not moved for 600 frames (is the time scale 0?)\n");
  // Counting frames does not need time to move.
  EXPECT_EQ(Run("call AppProbe.Freeze\nframes 700\nget frame").out, "frame = 701\n");
}

// Input commands only queue their event, and the script has to run a frame before the probe sees
// it. The expects placed before a frames line prove the delay. A tap is different: it runs its own
// two frames, one to press and one to release, so its results can be checked at once. The downs
// count is 2 after it because the first pointer down already made it 1.
TEST_F(RunnerTest, InputAppliesInTheNextFramesInputPhase) {
  Result r = Run(
      "pointer down 300 400\n"
      "expect AppProbe.held == false\n"  // queued, not applied yet
      "frames 1\n"
      "expect AppProbe.held == true\n"
      "expect AppProbe.pointer == (300, 400)\n"
      "pointer move 320 410\n"
      "frames 1\n"
      "expect AppProbe.pointer == (320, 410)\n"
      "pointer up\n"
      "frames 1\n"
      "expect AppProbe.held == false\n"
      "expect AppProbe.ups == 1\n"
      "tap 50 60\n"
      "expect AppProbe.downs == 2\n"
      "expect AppProbe.ups == 2\n"
      "expect AppProbe.pointer == (50, 60)\n"
      "touch 0 down 10 20\n"
      "touch 1 down 30 40\n"
      "frames 1\n"
      "expect AppProbe.touches == 2\n"
      "touch 1 move 35 45\n"
      "touch 0 up\n"
      "touch 1 up\n"
      "frames 2\n"
      "expect AppProbe.touches == 0\n"
      "wheel 2\n"
      "frames 1\n"
      "expect AppProbe.wheel == 2\n"
      "key Escape\n"
      "type \"héllo \"\n"
      "expect AppProbe.escapes == 0\n"
      "frames 1\n"
      "expect AppProbe.escapes == 1\n"
      "expect AppProbe.typed == \"héllo \"\n");
  EXPECT_EQ(r.code, 0) << r.out;
  // An expect that holds prints nothing, so empty output together with code 0 means the whole
  // script passed.
  EXPECT_EQ(r.out, "");
}

TEST_F(RunnerTest, SticksAreFoundByTheirNodesNameAndHeldAtTheExactReading) {
  auto start = [](std::string&) { return SceneManager::Get().LoadScene("AppProbeSticks"); };
  // The stick is looked up again on each use because every Run loads the scene anew, and a pointer
  // kept from an earlier run would dangle. The name must exist in the active scene, as the result
  // of the search is used unchecked.
  auto stick = [](const char* name) {
    return SceneManager::Get().GetActiveScene()->FindDeep(name)->GetComponent<Joystick>();
  };
  // The word pull is also part of OldPullPad, yet it must pick PullStick, whose own name it is.
  // The check that OldPullPad is not held guards this order of preference.
  Result r = Run("stick pull 0.3 -0.7\nstick camera -1 0\nframes 2", start);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(stick("PullStick")->Direction(), Vec2(0.3f, -0.7f));
  EXPECT_EQ(stick("CameraStick")->Direction(), Vec2(-1, 0));
  EXPECT_FALSE(stick("OldPullPad")->IsHeld());

  // PULL in capitals reaches the same stick. The release must both end the hold and bring the
  // direction back to zero, not leave the last pull of (0, 0.25) in place.
  r = Run("stick PULL 0.5 0.5\nframes 1\nstick pull 0 0.25\nframes 1\nstick pull release\nframes 1", start);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(stick("PullStick")->IsHeld());
  EXPECT_EQ(stick("PullStick")->Direction(), Vec2(0, 0));

  // A name that is no stick's own falls back to a node name containing it.
  r = Run("stick pad 0.1 0.2\nframes 1", start);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(stick("OldPullPad")->Direction(), Vec2(0.1f, 0.2f));
  EXPECT_FALSE(stick("PullStick")->IsHeld());

  // Sticks are searched for in the live scenes, so an unknown name is a failure of the run with
  // code 1, not a malformed line with code 2.
  r = Run("stick steer 1 0", start);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "FAIL line 1: no stick named steer in the loaded scenes\n");
}

// The count takes any line containing the text, so "probe says" matches "probe says hi", whereas
// log.last is compared with the whole message.
TEST_F(RunnerTest, LogCountsSeeEverythingSinceTheRecorderStarted) {
  Log::Info("before the script");
  Result r = Run(
      "expect log.count \"before the script\" == 1\n"
      "expect log.count \"probe says\" == 0\n"
      "call AppProbe.Say \"probe says hi\"\n"
      "expect log.count \"probe says\" == 1\n"
      "expect log.last == \"probe says hi\"\n");
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(RunnerTest, TheStartRunsAfterTheScriptIsCheckedAndBeforeItsFirstLine) {
  int starts = 0;
  auto start = [&](std::string&) {
    starts++;
    SceneManager::Get().LoadScene("AppProbeScene");
    return true;
  };
  // A script that fails its check must not touch the game, so the counter stays at 0. The next run
  // raises it to 1, and its first line already finds the scene open.
  EXPECT_EQ(Run("frames nope", start).code, 2);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(Run("expect scene == \"AppProbeScene\"", start).code, 0);
  EXPECT_EQ(starts, 1);
  // When the start returns false, the text it stored in failure is printed after "FAIL start: "
  // and no line of the script runs.
  Result failed = Run("frames 1", [](std::string& failure) {
    failure = "the boot scene did not open Title";
    return false;
  });
  EXPECT_EQ(failed.code, 1);
  EXPECT_EQ(failed.out, "FAIL start: the boot scene did not open Title\n");
}

// The engine cannot go on from the middle of a frame, so this runs in a child process.
TEST_F(RunnerTest, AnExceptionOutOfAFrameStopsTheRunAsAFailure) {
  // The child's exit code and its stderr are all the parent can check, so the result is printed
  // there and the code passed to exit. The start was frame 1, so the first of the three frames,
  // frame 2, throws. The closing $ allows no output after the failure line, which shows that the
  // print was not reached.
  EXPECT_EXIT(
      {
        Result r = Run("set AppProbe.explodeInUpdate true\nframes 3\nprint \"not reached\"");
        std::fprintf(stderr, "code %d: %s", r.code, r.out.c_str());
        std::exit(r.code);
      },
      ::testing::ExitedWithCode(1), "code 1: FAIL line 2: exception in frame 2: probe exploded\n$");
}

// No fixture is used here, so the test registers the probe itself and resets the engine before
// each loop.
TEST(HeadlessLoop, BootRunsUntilTheFirstScreenIsOpenAndKeepsThePersistentRoot) {
  apptest::RegisterProbe();
  Engine::Get().Reset();
  HeadlessLoop loop;
  ASSERT_TRUE(loop.Boot("AppProbeBoot", "AppProbeScene")) << loop.Failure();
  EXPECT_EQ(SceneManager::Get().GetActiveSceneName(), "AppProbeScene");
  // The opener asks in frame 1; the async load lands at the end of frame 2.
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_NE(SceneManager::Get().GetPersistentScene().Find("Root"), nullptr);

  // Without this reset the frame count would go on from 2, and the check against the boot limit
  // below would be off.
  Engine::Get().Reset();
  HeadlessLoop stuck;
  EXPECT_FALSE(stuck.Boot("AppProbeStuckBoot", "AppProbeScene"));
  EXPECT_EQ(stuck.Failure(), "the boot scene did not open AppProbeScene within 600 frames (the active scene is "
                             "\"AppProbeStuckBoot\")");
  EXPECT_EQ(Time::frameCount(), HeadlessLoop::kBootFrameLimit);

  // A build without the boot scene starts with nothing loaded and runs no frame.
  Engine::Get().Reset();
  // An unknown boot scene counts as success, in contrast to a boot scene that loads but never
  // opens the next one.
  HeadlessLoop none;
  EXPECT_TRUE(none.Boot("NoSuchBoot", "AppProbeScene"));
  EXPECT_EQ(Time::frameCount(), 0);
  Engine::Get().Reset();
}
