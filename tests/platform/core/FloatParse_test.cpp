// Numbers in scenarios and rich text read the same whatever the standard library.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/FloatParse.h"

namespace {

// Checks kr::ParseFloat against a table of texts, each with its value and the number of characters
// it should use up. It follows the shape of std::from_chars: a begin and end pointer go in, and a
// result with a pointer and an error code comes out. Every readable text goes through both the
// double and the float version.
struct Case {
  const char* text;
  double value;   // when read
  size_t length;  // characters read; 0 when refused
};

}  // namespace

TEST(ParseFloat, ReadsTheLongestNumberAndStopsWhereFromCharsWould) {
  // An exponent without digits is not part of the number, so "4e+" reads as 4 and stops after one
  // character. A leading plus or blank is refused.
  const Case cases[] = {
      {"0.5", 0.5, 3},     {"-12.25", -12.25, 6}, {"3", 3, 1},       {".5", 0.5, 2},      {"7.", 7, 2},
      {"1e3", 1000, 3},    {"2.5E-2", 0.025, 6},  {"4e", 4, 1},      {"4e+", 4, 1},       {"150%", 150, 3},
      {"1.5.2", 1.5, 3},   {"+1", 0, 0},          {" 1", 0, 0},      {"-", 0, 0},         {".", 0, 0},
      {"abc", 0, 0},       {"", 0, 0},            {"0.1", 0.1, 3},   {"-0.0", -0.0, 4},   {"1e-2x", 0.01, 4},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // A value no case expects, so it shows whether the number was written.
    double d = -99;
    auto r = kr::ParseFloat(text.data(), text.data() + text.size(), d);
    if (c.length == 0) {
      EXPECT_EQ(r.ec, std::errc::invalid_argument) << '"' << c.text << '"';
      EXPECT_EQ(r.ptr, text.data()) << '"' << c.text << '"';
      EXPECT_EQ(d, -99) << "a refused text leaves the number alone: \"" << c.text << '"';
      continue;
    }
    EXPECT_EQ(r.ec, std::errc()) << '"' << c.text << '"';
    EXPECT_EQ(static_cast<size_t>(r.ptr - text.data()), c.length) << '"' << c.text << '"';
    EXPECT_EQ(d, c.value) << '"' << c.text << '"';
    float f = -99;
    kr::ParseFloat(text.data(), text.data() + text.size(), f);
    // The float has to equal the double rounded once to float.
    EXPECT_EQ(f, static_cast<float>(c.value)) << '"' << c.text << '"';
  }
}

TEST(ParseFloat, NumbersBeyondTheTypeAreOutOfRange) {
  // 1e400 is beyond a double, whose largest value is about 1.8e308. 1e39 is beyond a float, at
  // about 3.4e38, but fits a double.
  std::string huge = "1e400", bigForFloat = "1e39";
  double d = 0;
  EXPECT_EQ(kr::ParseFloat(huge.data(), huge.data() + huge.size(), d).ec, std::errc::result_out_of_range);
  float f = 0;
  EXPECT_EQ(kr::ParseFloat(bigForFloat.data(), bigForFloat.data() + bigForFloat.size(), f).ec,
            std::errc::result_out_of_range);
  EXPECT_EQ(kr::ParseFloat(bigForFloat.data(), bigForFloat.data() + bigForFloat.size(), d).ec, std::errc());
  EXPECT_EQ(d, 1e39);
}
