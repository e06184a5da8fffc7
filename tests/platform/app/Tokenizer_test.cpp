// Splitting scenario lines: blanks, quotes and escapes, comments, bracketed calls, and bad lines.
#include <gtest/gtest.h>

#include "platform/app/ScenarioError.h"
#include "platform/app/Tokenizer.h"

using namespace kr;

namespace {

// Each token printed as its text, quoted ones in «», so a case reads as one string.
std::string Show(const std::vector<Token>& tokens) {
  std::string out;
  // Quoted tokens get «» marks, so an empty quoted argument still shows as «» and a quoted word
  // can't pass for a bare one.
  for (const Token& t : tokens) {
    if (!out.empty()) out += " | ";
    out += t.quoted ? "«" + t.text + "»" : t.text;
  }
  return out;
}

struct SplitCase {
  const char* line;
  const char* tokens;
};

}  // namespace

TEST(Tokenizer, SplitsLinesIntoArguments) {
  // A bracketed call stays one token with its blanks, commas and inner quotes kept as written, and
  // a ')' inside an inner string does not close the bracket. A trailing '\r' counts as a blank, so
  // a line with Windows endings gives the same tokens.
  const SplitCase cases[] = {
      {"", ""},
      {"   \t ", ""},
      {"frames 10", "frames | 10"},
      {"  expect   scene  ==  \"Title\"  ", "expect | scene | == | «Title»"},
      {"# a whole comment", ""},
      {"frames 3 # three frames", "frames | 3"},
      {"frames 3#three", "frames | 3"},
      {"print \"# not a comment\" # but this is", "print | «# not a comment»"},
      {R"(print "say \"hi\"")", "print | «say \"hi\"»"},
      {R"(print "two\nlines")", "print | «two\nlines»"},
      {R"(print "back\\slash")", "print | «back\\slash»"},
      {R"(print "")", "print | «»"},
      {"frames 1\r", "frames | 1"},
      {"get GlobalDatas.GetPar(1, 3)", "get | GlobalDatas.GetPar(1, 3)"},
      {"get A.Op(\"x y\", (1, 2)).z == 1", "get | A.Op(\"x y\", (1, 2)).z | == | 1"},
      {"get A.items[ 2 ].name", "get | A.items[ 2 ].name"},
      {"set Camera.position (1, 2, 3)", "set | Camera.position | (1, 2, 3)"},
      {R"(get A.Op("a)b"))", R"(get | A.Op("a)b"))"},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Show(Tokenizer::Split(c.line)), c.tokens) << c.line;
}

TEST(Tokenizer, RecordsWhereEachArgumentStarts) {
  // Columns count from 1, and a quoted token starts at its opening quote rather than at its text:
  // the quote before k is at index 6, so its column is 7.
  std::vector<Token> t = Tokenizer::Split("  get \"k\" x");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].column, 3);
  EXPECT_EQ(t[1].column, 7);
  EXPECT_TRUE(t[1].quoted);
  EXPECT_EQ(t[2].column, 11);
}

TEST(Tokenizer, RejectsBadLinesWithTheColumnAndReason) {
  // The column names the spot that helps most. An unclosed string points at its opening quote, a
  // bad escape at its backslash, and a missing ')' at the start of the whole argument (column 5,
  // the A). A '#' inside brackets still starts a comment, which is why the ')' after it goes
  // unseen.
  const std::pair<const char*, const char*> cases[] = {
      {"print \"open", "column 7: string is not closed"},
      {R"(print "bad \q escape")", "column 12: unknown escape \\q"},
      {R"(print "ends in backslash\)", "string is not closed"},
      {"print \"a\"b", "column 10: a blank must follow a quoted string"},
      {"print ab\"c\"", "column 9: a quote inside a word"},
      {"get A.Op(1, 2", "column 5: ')' is missing"},
      {"get A.Op(1 # comment)", "')' is missing"},
      {"get A.items[1)", "column 14: unexpected ')'"},
      {"get A.x)", "unexpected ')'"},
  };
  for (auto& [line, message] : cases) {
    try {
      Tokenizer::Split(line);
      // Without this, a line that is wrongly accepted would pass the test without a word.
      ADD_FAILURE() << "no error for: " << line;
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.GetKind(), ScenarioError::Kind::Malformed);
      // A substring match lets some cases give only the reason and leave the column out.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << line << " → " << e.what();
    }
  }
}
