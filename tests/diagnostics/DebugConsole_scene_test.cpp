// The debug console's lines against a real hole: good lines read, write and call; a bad line says what
// is wrong and leaves the game as it was.
#include "hole/HoleTestSupport.h"

#include <SDL2/SDL_keycode.h>

#include "diagnostics/DebugConsole.h"
#include "platform/app/ConsoleLine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"

using holetest::FlatRoom;
using holetest::HoleFixture;

namespace {

class Console : public HoleFixture {
 protected:
  // What a line could disturb: the wallet, the diamonds, the hole's strokes and the ball's place.
  struct Snapshot {
    int coins, diamonds, score;
    kr::Vec3 ball;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const { return {GlobalDatas::coin_count, GlobalDatas::diamond_count, gc->score, BallPos()}; }
};

TEST_F(Console, GoodLinesReadWriteAndCallThroughTheRegistry) {
  Load(FlatRoom());
  ASSERT_TRUE(UntilRest());
  GlobalDatas::coin_count = 12;
  gc->score = 3;
  struct Case {
    const char* line;
    const char* answer;
  };
  const Case cases[] = {
      {"get GlobalDatas.coin_count", "GlobalDatas.coin_count = 12"},
      {"set GlobalDatas.coin_count 70", "GlobalDatas.coin_count = 70"},
      {"get GameController.score", "GameController.score = 3"},
      {"set Ball.position.x 4", "Ball.position.x = 4"},
      {"call GlobalDatas.SumPar 1", "GlobalDatas.SumPar = "},
      {"get GlobalDatas.hole_ten_result.par", "GlobalDatas.hole_ten_result.par = "},
      {"   # a comment only", ""},
  };
  for (const Case& c : cases) {
    kr::ConsoleResult r = kr::ConsoleLine::Run(c.line);
    EXPECT_TRUE(r.ok) << c.line << ": " << r.text;
    EXPECT_EQ(r.text.rfind(c.answer, 0), 0u) << c.line << " answered " << r.text;
  }
  EXPECT_EQ(GlobalDatas::coin_count, 70);
  EXPECT_FLOAT_EQ(BallPos().x, 4.0f);

  // A call with an argument reaches the operation: Reset(false) puts the ball back where it was shot from.
  kr::ConsoleResult reset = kr::ConsoleLine::Run("call GameController.Reset false");
  EXPECT_TRUE(reset.ok) << reset.text;
  EXPECT_EQ(reset.text, "GameController.Reset done");
  Frames(1);
  EXPECT_NEAR(BallPos().x, gc->beforeShootPos.x, 0.01f);
  EXPECT_NE(gc->beforeShootPos.x, 4.0f);
}

TEST_F(Console, ABadLineSaysWhatIsWrongAndChangesNothing) {
  Load(FlatRoom());
  ASSERT_TRUE(UntilRest());
  GlobalDatas::coin_count = 12;
  gc->score = 2;
  struct Case {
    const char* line;
    const char* says;  // part of the error
  };
  const Case cases[] = {
      {"get GlobalDatas.no_such_field", "no field no_such_field"},
      {"set Nobody.coin_count 70", "Nobody"},
      {"call GameController.NoSuchOperation", "NoSuchOperation"},
      {"set GlobalDatas.coin_count lots", "expected an integer"},
      {"set GlobalDatas.coin_count 99999999999", "out of range"},
      {"set GlobalDatas.coin_count 7.5", "coin_count"},
      {"set Ball.position 5", "Ball.position"},
      {"set GlobalDatas.play_mode sideways", "sideways"},
      {"set GameController.score", "set"},
      {"call GameController.Reset", "argument"},
      {"call GameController.Reset maybe", "maybe"},
      {"get \"unclosed", "not closed"},
      {"frames 10", "get, set and call"},
      {"pref delete-all", "get, set and call"},
      {"get GameController.ball.nothing", "nothing"},
  };
  for (const Case& c : cases) {
    Snapshot before = Take();
    kr::ConsoleResult r = kr::ConsoleLine::Run(c.line);
    EXPECT_FALSE(r.ok) << c.line << " answered " << r.text;
    EXPECT_NE(r.text.find(c.says), std::string::npos) << c.line << " said: " << r.text;
    EXPECT_TRUE(Take() == before) << c.line << " changed the game";
    // Nothing left waiting either (the resting ball may settle by a hair, so it is not compared here).
    Frames(1);
    EXPECT_EQ(GlobalDatas::coin_count, before.coins) << c.line;
    EXPECT_EQ(GlobalDatas::diamond_count, before.diamonds) << c.line;
    EXPECT_EQ(gc->score, before.score) << c.line;
  }
}

// The console as a tester uses it: F2 opens it focused, Enter runs the typed line, Up brings it back.
TEST_F(Console, TheKeyOpensItEnterRunsTheLineAndUpRecallsIt) {
  Load(FlatRoom());
  kr::Node* root = gc->GetNode()->GetScene()->CreateNode("ConsoleTest");
  auto* console = root->AddComponent<DebugConsole>();
  kr::Node* panel = root->CreateChild("Panel");
  console->field = panel->AddComponent<kr::InputField>();
  console->panel = panel;
  panel->SetActive(false);

  kr::Input::QueueKey(SDLK_F2);
  Frames(1);
  ASSERT_TRUE(console->IsOpen());
  ASSERT_TRUE(console->field->IsFocused());
  kr::Input::QueueText("set GlobalDatas.diamond_count 7");
  Frames(1);
  kr::Input::QueueKey(SDLK_RETURN);
  Frames(1);
  EXPECT_EQ(GlobalDatas::diamond_count, 7);
  EXPECT_EQ(console->lastOutput, "GlobalDatas.diamond_count = 7");
  EXPECT_EQ(console->field->GetText(), "") << "the line is cleared for the next one";
  EXPECT_TRUE(console->field->IsFocused()) << "and the field keeps the focus";

  console->Submit("get GlobalDatas.nope");
  EXPECT_FALSE(console->lastOk);
  kr::Input::QueueKey(SDLK_UP);
  Frames(1);
  EXPECT_EQ(console->field->GetText(), "get GlobalDatas.nope");
  kr::Input::QueueKey(SDLK_UP);
  Frames(1);
  EXPECT_EQ(console->field->GetText(), "set GlobalDatas.diamond_count 7");
  kr::Input::QueueKey(SDLK_UP);
  Frames(1);
  EXPECT_EQ(console->field->GetText(), "set GlobalDatas.diamond_count 7") << "the oldest line stays";
  kr::Input::QueueKey(SDLK_DOWN);
  Frames(1);
  kr::Input::QueueKey(SDLK_DOWN);
  Frames(1);
  EXPECT_EQ(console->field->GetText(), "") << "past the newest line is an empty one";

  kr::Input::QueueKey(SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(console->IsOpen());
}

}  // namespace
