// Reading expressions and literals: special names, keys, paths with members, indexes and calls.
#include <gtest/gtest.h>

#include "platform/app/ExpressionParser.h"
#include "platform/app/Literal.h"
#include "platform/app/ScenarioError.h"

using namespace kr;

namespace {

// A path as one string: Class:step,step where a call shows its arguments as printed values.
std::string Show(const Expression& e) {
  // The colon sets the class apart from the steps, so `A.grid[1][0]` shows as `A:grid,[1],[0]`
  // with three steps.
  std::string out = e.className + ":";
  for (size_t i = 0; i < e.steps.size(); ++i) {
    const PathStep& s = e.steps[i];
    if (i) out += ",";
    if (s.kind == PathStep::Kind::Index) {
      out += "[" + std::to_string(s.index) + "]";
    } else if (s.kind == PathStep::Kind::Call) {
      out += s.name + "(";
      // Arguments are joined by a blank, not a comma, so a comma in the output that separates
      // steps is not mistaken for one between arguments.
      for (size_t a = 0; a < s.args.size(); ++a) out += (a ? " " : "") + s.args[a].ToString();
      out += ")";
    } else {
      out += s.name;
    }
  }
  return out;
}

// `pos` comes back as the number of tokens used. The tokens are gone once this returns, so callers
// must work with the expression alone.
Expression ParseLine(const std::string& line, size_t& pos) {
  std::vector<Token> tokens = Tokenizer::Split(line);
  pos = 0;
  return ExpressionParser::Parse(tokens, pos);
}

}  // namespace

TEST(ExpressionParser, ReadsPaths) {
  // Arguments print as plain values, so the bare word `freeplay` shows with quotes and null shows
  // as `none`. Commas inside quotes or brackets do not split arguments: "x, y" and (1, 2, 3) count
  // as one each.
  const std::pair<const char*, const char*> cases[] = {
      {"Camera.fieldOfView", "Camera:fieldOfView"},
      {"Camera.position.x", "Camera:position,x"},
      {"GlobalDatas.hole_results[2].score", "GlobalDatas:hole_results,[2],score"},
      {"A.grid[1][0]", "A:grid,[1],[0]"},
      {"GlobalDatas.GetPar(1, 3)", "GlobalDatas:GetPar(1 3)"},
      {"A.Op()", "A:Op()"},
      {"A.Op(\"x, y\", true, -2.5, freeplay, null, (1, 2, 3)).y",
       "A:Op(\"x, y\" true -2.5 \"freeplay\" none (1, 2, 3)),y"},
      {"A.Op(\"say \\\"hi\\\"\")", "A:Op(\"say \\\"hi\\\"\")"},
      {"_private.x_1", "_private:x_1"},
  };
  for (auto& [word, shown] : cases) {
    // ParsePath takes the path as one piece without the tokenizer, even where blanks stand inside
    // a call.
    Expression e = ExpressionParser::ParsePath(word);
    EXPECT_EQ(e.kind, Expression::Kind::Path);
    // The source text is kept unchanged, whatever the steps were turned into.
    EXPECT_EQ(e.text, word);
    EXPECT_EQ(Show(e), shown) << word;
  }
}

TEST(ExpressionParser, ReadsSpecialExpressionsAndTheirKeys) {
  struct Case {
    const char* line;
    Expression::Kind kind;
    const char* key;
    const char* text;
    size_t consumed;
  };
  // The last column counts the tokens used: 1 for a name alone, 2 for a name with its key. In
  // `pref.int CourseProgress == 3` reading stops after 2, which leaves the comparison to the
  // caller. A quoted key is one token despite its blank; `key` holds it without the quotes, while
  // `text` keeps them.
  const Case cases[] = {
      {"scene == \"Title\"", Expression::Kind::Scene, "", "scene", 1},
      {"time > 1", Expression::Kind::Time, "", "time", 1},
      {"frame", Expression::Kind::Frame, "", "frame", 1},
      {"pref.int CourseProgress == 3", Expression::Kind::PrefInt, "CourseProgress", "pref.int CourseProgress", 2},
      {"pref.string \"Hole Result\" x", Expression::Kind::PrefString, "Hole Result", "pref.string \"Hole Result\"", 2},
      {"pref.has Quality", Expression::Kind::PrefHas, "Quality", "pref.has Quality", 2},
      {"pref.count", Expression::Kind::PrefCount, "", "pref.count", 1},
      {"log.count \"GameController Fire\" == 1", Expression::Kind::LogCount, "GameController Fire",
       "log.count \"GameController Fire\"", 2},
      {"log.last", Expression::Kind::LogLast, "", "log.last", 1},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    Expression e = ParseLine(c.line, pos);
    EXPECT_EQ(e.kind, c.kind) << c.line;
    EXPECT_EQ(e.key, c.key) << c.line;
    EXPECT_EQ(e.text, c.text) << c.line;
    EXPECT_EQ(pos, c.consumed) << c.line;
  }
}

TEST(ExpressionParser, RejectsBadExpressions) {
  // Only commas separate arguments, so `1 2` is one argument that starts like a number and then
  // fails as one. `1,,2` is refused and not read as two values. The quoted "scene" shows that
  // special names count only when they are bare.
  const std::pair<const char*, const char*> cases[] = {
      {"Camera", "expected CLASS.field"},
      {"Camera.", "a name must follow '.'"},
      {"1Camera.x", "a class name must come first"},
      {"Camera..x", "a name must follow '.'"},
      {"Camera.x[-1]", "an index must be a whole number"},
      {"Camera.x[a]", "an index must be a whole number"},
      {"Camera.x+1", "unexpected '+'"},
      {"A.Op(1,,2)", "a value is missing"},
      {"A.Op(1 2)", "not a number: 1 2"},
      {"pref.int", "pref.int needs a KEY"},
      {"log.count", "log.count needs a TEXT"},
      {"pref.float K", "unknown expression pref.float"},
      {"\"scene\"", "cannot be a string"},
  };
  for (auto& [line, message] : cases) {
    try {
      size_t pos = 0;
      // The result is not needed; a return without an exception leads straight to the failure
      // below.
      ParseLine(line, pos);
      ADD_FAILURE() << "no error for: " << line;
    } catch (const ScenarioError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << line << " → " << e.what();
    }
  }
}

TEST(Literal, ReadsEveryKindOfValue) {
  struct Case {
    const char* text;
    Value::Kind kind;
    const char* shown;
  };
  // Digits with an optional sign give an Int, and a point or an exponent makes a Float, so 1e3 is
  // a Float that prints as 1000. Two, three or four numbers in brackets choose the vector kind.
  const Case cases[] = {
      {"42", Value::Kind::Int, "42"},
      {"-7", Value::Kind::Int, "-7"},
      {"+3", Value::Kind::Int, "3"},
      {"2.5", Value::Kind::Float, "2.5"},
      {"-.5", Value::Kind::Float, "-0.5"},
      {"1e3", Value::Kind::Float, "1000"},
      {"0.1", Value::Kind::Float, "0.1"},
      {"true", Value::Kind::Bool, "true"},
      {"false", Value::Kind::Bool, "false"},
      {"\"text\"", Value::Kind::String, "\"text\""},
      {"Title", Value::Kind::String, "Title"},
      {"Hole1_3", Value::Kind::String, "Hole1_3"},
      {"null", Value::Kind::None, "null"},
      {"(1, 2)", Value::Kind::Vec2, "(1, 2)"},
      {"(1, -2.5, 3)", Value::Kind::Vec3, "(1, -2.5, 3)"},
      {"(0,0,0,1)", Value::Kind::Vec4, "(0, 0, 0, 1)"},
  };
  for (const Case& c : cases) {
    Literal l = Literal::FromText(c.text);
    EXPECT_EQ(l.value.kind, c.kind) << c.text;
    // A literal prints a bare word without quotes, which a plain value does not, so this goes
    // through the literal's own ToString.
    EXPECT_EQ(l.ToString(), c.shown) << c.text;
  }
  // Both forms hold a String; this mark is all that tells the bare word from the quoted one.
  EXPECT_TRUE(Literal::FromText("freeplay").isName);
  EXPECT_FALSE(Literal::FromText("\"freeplay\"").isName);
  // A quoted token stays a string even when it reads like a number.
  Token quoted{"12", true, 1};
  EXPECT_EQ(Literal::FromToken(quoted).value.kind, Value::Kind::String);
}

TEST(Literal, RejectsNumbersAndVectorsThatAreNot) {
  // 99999999999999999999 is beyond the 64-bit limit of about 9.2e18 and is refused, not turned
  // into a Float. One or five components are refused because vectors have two to four, and `a,b`
  // because a comma cannot be part of a bare word.
  for (const char* text : {"1.2.3", "12abc", "99999999999999999999", "(1)", "(1, 2, 3, 4, 5)", "(1, a)",
                           "(1, 2", "a,b"}) {
    EXPECT_THROW(Literal::FromText(text), ScenarioError) << text;
  }
  // Only a word that starts like a number must be one.
  EXPECT_TRUE(Literal::FromText("e10").isName);
}
