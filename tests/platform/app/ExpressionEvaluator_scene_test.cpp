// Reading and writing through paths on a live scene: every kind of member, and every kind of error.
#include <gtest/gtest.h>

#include "AppProbe.h"
#include "platform/app/ExpressionEvaluator.h"
#include "platform/app/ExpressionParser.h"
#include "platform/app/Literal.h"
#include "platform/app/LogRecorder.h"
#include "platform/app/ScenarioError.h"
#include "platform/prefs/Prefs.h"

using namespace kr;
using apptest::AppProbe;

namespace {

// Evaluates and assigns path expressions against a freshly loaded probe scene and compares the
// results as printed text. Text goes through the tokenizer and the expression parser, and then to
// the evaluator, which either reads the value or writes a literal to it. ErrorOf turns a scenario
// error into a string with its kind in front, so tables can hold values and errors alike. The kind
// separates mistakes in the script from things that depend on the state of the game, such as a
// null reference or a list that is too short.
class EvaluatorTest : public ::testing::Test {
 protected:
  // The probe class is registered before the reset and the scene load, so the registration has to
  // outlast the reset.
  void SetUp() override {
    apptest::RegisterProbe();
    Engine::Get().Reset();
    SceneManager::Get().LoadScene("AppProbeScene");
    // A static member belongs to no scene, and a test below sets it to 8, so loading the scene
    // again would not bring it back to 4.
    apptest::AppProbeStatics::level = 4;
  }
  void TearDown() override { Engine::Get().Reset(); }

  static Expression Parse(const std::string& text) {
    std::vector<Token> tokens = Tokenizer::Split(text);
    size_t pos = 0;
    Expression e = ExpressionParser::Parse(tokens, pos);
    // The whole text must be used up; otherwise words left over after a valid start would go
    // unnoticed. `pref.int Coins`, for example, is two tokens and must end at position 2.
    EXPECT_EQ(pos, tokens.size()) << text;
    return e;
  }
  // Results are compared in their printed form, so a string shows its quotes and an enum shows its
  // bare name.
  std::string Get(const std::string& text) { return eval_.Evaluate(Parse(text)).ToString(); }
  void Set(const std::string& text, const std::string& value) {
    // Only the literal's value is passed on, without the mark that tells a bare word from a quoted
    // string. `Fast` therefore arrives as text, and the enum field has to find the name itself.
    eval_.Assign(Parse(text), Literal::FromText(value).value);
  }
  // The error's kind and message, or "no error".
  template <class F>
  static std::string ErrorOf(F&& f) {
    // Other exception types are not caught here, so they fail the test instead of passing as a
    // scenario error.
    try {
      f();
    } catch (const ScenarioError& e) {
      // Every kind other than Malformed is shown as unavailable.
      return std::string(e.GetKind() == ScenarioError::Kind::Malformed ? "malformed: " : "unavailable: ") + e.what();
    }
    return "no error";
  }

  // The recorder must be declared before the evaluator, which is given its address. Members are
  // built in this order and destroyed in reverse, so the recorder exists for the evaluator's whole
  // life.
  LogRecorder log_;
  ExpressionEvaluator eval_{&log_};
};

}  // namespace

TEST_F(EvaluatorTest, ReadsEveryKindOfMember) {
  // Some rows show a rule by their numbers. Indexes start at 0, so `offset[2]` of (1, 2, 3) is 3.
  // The enum counts Off, Slow, Fast from 0, so the argument 2 prints as Fast. Names such as
  // `position` and `name` belong to the node, yet are reached through the component.
  const std::pair<const char*, const char*> cases[] = {
      {"AppProbe.count", "7"},
      {"AppProbe.speed", "1.5"},
      {"AppProbe.flag", "true"},
      {"AppProbe.label", "\"start\""},
      {"AppProbe.mode", "Slow"},
      {"AppProbe.offset", "(1, 2, 3)"},
      {"AppProbe.offset.y", "2"},
      {"AppProbe.offset[2]", "3"},
      {"AppProbe.tint.g", "0.5"},
      {"AppProbe.list", "[10, 20, 30]"},
      {"AppProbe.list[1]", "20"},
      {"AppProbe.list.count", "3"},
      {"AppProbe.record", "{hole: 1, par: 3}"},
      {"AppProbe.record.par", "3"},
      {"AppProbe.records[1].hole", "2"},
      // The node the component sits on.
      {"AppProbe.position", "(5, 0, 0)"},
      {"AppProbe.localPosition.x", "5"},
      {"AppProbe.name", "\"ProbeA\""},
      {"AppProbe.active", "true"},
      {"AppProbe.enabled", "true"},
      {"AppProbe.node", "<Node \"ProbeA\">"},
      // References are followed.
      {"AppProbe.partner", "<AppProbe on \"ProbeB\">"},
      {"AppProbe.partner.count", "99"},
      {"AppProbe.partner.name", "\"ProbeB\""},
      {"AppProbe.partner.node.localScale", "(1, 1, 1)"},
      // Operations, with every kind of argument, chained into their results.
      {"AppProbe.Add(2, 3)", "5"},
      {"AppProbe.Describe(Fast, \"x y\")", "\"Fast:x y\""},
      {"AppProbe.Describe(2, \"\")", "\"Fast:\""},
      {"AppProbe.GetPartner().count", "99"},
      {"AppProbe.Twice(4)", "8"},
      {"AppProbeStatics.level", "4"},
      {"AppProbeStatics.Triple(3)", "9"},
      {"scene", "\"AppProbeScene\""},
  };
  for (auto& [text, shown] : cases) EXPECT_EQ(Get(text), shown) << text;
}

TEST_F(EvaluatorTest, ReadsPrefsAndTheLog) {
  // pref.count below expects exactly 2, so entries from elsewhere have to go first.
  Prefs::DeleteAll();
  Prefs::SetInt("Coins", 12);
  Prefs::SetString("Name With Blanks", "Ann");
  EXPECT_EQ(Get("pref.int Coins"), "12");
  // A missing number reads as 0 without an error, so pref.has is the way to tell it from a stored
  // 0.
  EXPECT_EQ(Get("pref.int Missing"), "0");
  EXPECT_EQ(Get("pref.string \"Name With Blanks\""), "\"Ann\"");
  EXPECT_EQ(Get("pref.has Coins"), "true");
  EXPECT_EQ(Get("pref.has Missing"), "false");
  EXPECT_EQ(Get("pref.count"), "2");
  // The store is emptied again so that tests running later do not find these two keys.
  Prefs::DeleteAll();

  // The count starts at 0. Two of the three messages below contain the text, one logged as
  // information and one as a warning, so the level plays no part in the match.
  EXPECT_EQ(Get("log.count \"probe says\""), "0");
  Log::Info("probe says one");
  Log::Warning("probe says two");
  Log::Info("something else");
  EXPECT_EQ(Get("log.count \"probe says\""), "2");
  EXPECT_EQ(Get("log.last"), "\"something else\"");
}

TEST_F(EvaluatorTest, WritesFieldsAndPartsOfThem) {
  // The columns are the target, the new value, the path to read back and its printed form. Reading
  // back the whole after writing a part shows that the rest is kept: `offset.z` = 9 gives (1, 2,
  // 9). The rows share one scene and depend on their order, as `position.y` = 7 gives (1, 7, 3)
  // only after the row before it has set (1, 2, 3).
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      {"AppProbe.count", "12", "AppProbe.count", "12"},
      {"AppProbe.speed", "2", "AppProbe.speed", "2"},
      {"AppProbe.label", "\"new label\"", "AppProbe.label", "\"new label\""},
      {"AppProbe.mode", "Fast", "AppProbe.mode", "Fast"},
      {"AppProbe.mode", "0", "AppProbe.mode", "Off"},
      {"AppProbe.offset.z", "9", "AppProbe.offset", "(1, 2, 9)"},
      {"AppProbe.tint.a", "0.25", "AppProbe.tint", "(1, 0.5, 0, 0.25)"},
      {"AppProbe.record.hole", "5", "AppProbe.record", "{hole: 5, par: 3}"},
      {"AppProbe.records[0].par", "4.5", "AppProbe.records[0]", "{hole: 1, par: 4.5}"},
      {"AppProbe.list[2]", "33", "AppProbe.list", "[10, 20, 33]"},
      {"AppProbe.position", "(1, 2, 3)", "AppProbe.position", "(1, 2, 3)"},
      {"AppProbe.position.y", "7", "AppProbe.position", "(1, 7, 3)"},
      {"AppProbe.partner.count", "50", "AppProbe.GetPartner().count", "50"},
      {"AppProbe.partner.localPosition.x", "-4", "AppProbe.partner.position", "(-4, 0, 0)"},
      {"AppProbeStatics.level", "8", "AppProbeStatics.level", "8"},
      {"AppProbe.partner.enabled", "false", "AppProbe.partner.enabled", "false"},
  };
  for (auto& [target, value, readBack, shown] : cases) {
    Set(target, value);
    EXPECT_EQ(Get(readBack), shown) << "set " << target << " " << value;
  }
}

TEST_F(EvaluatorTest, AClearedReferenceIsNullAndCannotBeFollowed) {
  // Reading a null reference is allowed and prints null. Going one step further is the error, and
  // its message names the part of the path that is null, not the full path.
  Set("AppProbe.partner", "null");
  EXPECT_EQ(Get("AppProbe.partner"), "null");
  EXPECT_EQ(ErrorOf([&] { Get("AppProbe.partner.count"); }), "unavailable: AppProbe.partner is null");
}

TEST_F(EvaluatorTest, APathFindsTheActiveInstanceFirst) {
  // This write still goes through ProbeA, because the path is resolved before the node becomes
  // inactive.
  Set("AppProbe.active", "false");
  // ProbeA is now inactive, so the path starts at ProbeB.
  EXPECT_EQ(Get("AppProbe.name"), "\"ProbeB\"");
  // 99 is ProbeB's own count, so values as well as names now come from the second instance.
  EXPECT_EQ(Get("AppProbe.count"), "99");
}

TEST_F(EvaluatorTest, TellsScriptMistakesFromWhatTheGameCannotGiveNow) {
  // The second column is the start of the message. `offset[3]` is malformed because a 3-vector can
  // never have a fourth component, while `list[3]` is unavailable because a list may have more
  // items at another time.
  const std::pair<const char*, const char*> reads[] = {
      {"Nope.x", "malformed: unknown class Nope"},
      {"AppProbe.nope", "malformed: AppProbe has no field nope (fields: count, speed"},
      {"AppProbe.Nope()", "malformed: AppProbe has no operation Nope (operations: Add, Describe"},
      {"AppProbe.Add(1)", "malformed: AppProbe.Add takes 2 arguments, got 1"},
      {"AppProbe.Reset(1)", "malformed: AppProbe.Reset takes 0 arguments, got 1"},
      {"AppProbe.Add(1, \"x\")", "malformed: bad argument for AppProbe.Add: expected an integer, got \"x\""},
      {"AppProbe.Describe(Medium, \"x\")", "malformed: bad argument for AppProbe.Describe: \"Medium\" is not a value of ProbeMode (Off, Slow, Fast)"},
      {"AppProbe.offset.q", "malformed: AppProbe.offset is a 3-vector; it has no member q (x, y, z, w)"},
      {"AppProbe.offset[3]", "malformed: AppProbe.offset is a 3-vector; it has no member [3]"},
      {"AppProbe.tint.x", "malformed: AppProbe.tint is a colour; it has no member x (r, g, b, a)"},
      {"AppProbe.count.x", "malformed: AppProbe.count is an integer; it has no member x"},
      {"AppProbe.record.nope", "malformed: AppProbe.record has no field nope (fields: hole, par)"},
      {"AppProbe.offset.Len()", "malformed: AppProbe.offset is a 3-vector; only components"},
      {"AppProbe.list[3]", "unavailable: AppProbe.list[3] is past the end (3 items)"},
      {"Node.position", "malformed: Node is not a component"},
      {"ProbeRecord.hole", "malformed: ProbeRecord is a record type"},
  };
  for (auto& [text, error] : reads) {
    std::string got = ErrorOf([&] { Get(text); });
    // The message is cut to the length of the expected text, so long lists of fields need not be
    // repeated in the table. A result of "no error" still differs from every row.
    EXPECT_EQ(got.substr(0, std::string(error).size()), error) << text;
  }
  // Writing keeps the same split: a wrong type or a read-only target is malformed, an index past
  // the end of a list is unavailable.
  const std::tuple<const char*, const char*, const char*> writes[] = {
      {"AppProbe.childCount", "3", "malformed: AppProbe.childCount is read-only"},
      {"AppProbe.node", "null", "malformed: AppProbe.node is read-only"},
      {"AppProbe.count", "\"x\"", "malformed: cannot set AppProbe.count: expected an integer"},
      {"AppProbe.Add(1, 2)", "3", "malformed: cannot set an operation"},
      {"AppProbe.offset.x", "\"a\"", "malformed: AppProbe.offset.x takes a number"},
      {"AppProbe.list[5]", "1", "unavailable: AppProbe.list[5] is past the end"},
      {"scene", "\"Title\"", "malformed: only CLASS.field can be set"},
  };
  for (auto& [text, value, error] : writes) {
    // Here the third column is again the start of the message, as with the reads above.
    std::string got = ErrorOf([&] { Set(text, value); });
    EXPECT_EQ(got.substr(0, std::string(error).size()), error) << "set " << text;
  }
}

TEST_F(EvaluatorTest, NothingLiveIsUnavailableButStaticClassesStillWork) {
  // The new scene replaces the probe scene, so no instance is left to start a path from.
  SceneManager::Get().LoadScene("AppProbeEmpty");
  EXPECT_EQ(ErrorOf([&] { Get("AppProbe.count"); }), "unavailable: no live AppProbe in the loaded scenes");
  // Twice needs no instance even though AppProbe is a component, whereas `count` above does.
  EXPECT_EQ(Get("AppProbe.Twice(5)"), "10");
  EXPECT_EQ(Get("AppProbeStatics.Triple(2)"), "6");
}

TEST_F(EvaluatorTest, ChecksNamesWithoutAnyInstance) {
  // With no probe alive, Evaluate would fail on `AppProbe.count`; Check must accept it, because it
  // compares names and argument counts with the class alone.
  SceneManager::Get().LoadScene("AppProbeEmpty");
  EXPECT_EQ(ErrorOf([&] { eval_.Check(Parse("AppProbe.count")); }), "no error");
  EXPECT_EQ(ErrorOf([&] { eval_.Check(Parse("AppProbe.position")); }), "no error");
  EXPECT_EQ(ErrorOf([&] { eval_.Check(Parse("AppProbe.Add(1, 2)")); }), "no error");
  EXPECT_EQ(ErrorOf([&] { eval_.Check(Parse("pref.int X")); }), "no error");
  // Cutting at 36 characters ends the text after "con", so the expected string lacks the last
  // letter of `cont` and whatever follows it.
  EXPECT_EQ(ErrorOf([&] { eval_.Check(Parse("AppProbe.cont")); }).substr(0, 36), "malformed: AppProbe has no field con");
  EXPECT_EQ(ErrorOf([&] { eval_.Check(Parse("AppProbe.Add(1)")); }), "malformed: AppProbe.Add takes 2 arguments, got 1");
  EXPECT_EQ(ErrorOf([&] { eval_.Check(Parse("Nope.x")); }), "malformed: unknown class Nope");
}
