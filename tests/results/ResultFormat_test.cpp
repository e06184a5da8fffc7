// The texts the hole end writes: differences, percentages, filled formats and the score names.
#include <gtest/gtest.h>

#include "results/GameSetPanel.h"
#include "results/ResultFormat.h"

TEST(ResultFormat, DifferencesCarryTheirSignAndZeroIsPlusMinusZero) {
  EXPECT_EQ(ResultFormat::Difference(3), "+3");
  EXPECT_EQ(ResultFormat::Difference(-2), "-2");
  EXPECT_EQ(ResultFormat::Difference(0), "\u00b10");
}

// Each row is coins over maximum: 1 of 18 is 5.56 and goes up to 6, while 17 of 18 is 94.4 and
// goes down to 94. The last row has a maximum of zero, which must give "0%" rather than a division
// by zero.
TEST(ResultFormat, PercentagesAreRoundedToWholeNumbers) {
  struct Case {
    int coins, maximum;
    const char* text;
  } cases[] = {{1, 18, "6%"}, {17, 18, "94%"}, {5, 36, "14%"}, {1, 36, "3%"}, {0, 36, "0%"},
               {36, 36, "100%"}, {9, 36, "25%"}, {3, 0, "0%"}};
  for (const Case& c : cases)
    EXPECT_EQ(ResultFormat::Percent(c.coins, c.maximum), c.text) << c.coins << " of " << c.maximum;
  // PercentNumber gives the same rounded value without the percent sign.
  EXPECT_EQ(ResultFormat::PercentNumber(1, 18), "6");
}

TEST(ResultFormat, FormatsTakeTheirArgumentsByIndexAndLeaveOtherBracesAlone) {
  EXPECT_EQ(ResultFormat::Fill("Score  {0} <size=60>({1})</size>", {"5", "+2"}), "Score  5 <size=60>(+2)</size>");
  // With two arguments, {2} has nothing to take and stays as written, as do {x}, which is no
  // index, and the unclosed brace at the end.
  EXPECT_EQ(ResultFormat::Fill("{1}/{0} {2} {x} {", {"a", "b"}), "b/a {2} {x} {");
}

// Differences of 5 and -5 share the names of 4 and -4. A score of 1 is decided before the
// difference: with -2 it would otherwise be an eagle, and with 0 a par.
TEST(ScoreNames, TheKeyIsTheDifferenceClampedToFourEitherWayAndAHoleInOneHasItsOwn) {
  struct Case {
    int score, diff;
    const char* name;
  } cases[] = {{8, 5, "Hole out"},          {7, 4, "Hole out"},
               {6, 3, "Triple Bogey"},      {5, 2, "Double Bogey"},
               {4, 1, "Bogey"},             {3, 0, "Nice Par !"},
               {2, -1, "Nice Birdie !"},    {2, -2, "Nice Eagle !"},
               {2, -3, "Nice Albatross !"}, {8, -4, "Amazing !\nCondor !"},
               {7, -5, "Amazing !\nCondor !"},
               {1, -2, "Amazing !\nHole in One !"}, {1, 0, "Amazing !\nHole in One !"}};
  for (const Case& c : cases) EXPECT_EQ(GameSetPanel::TitleOf(c.score, c.diff), c.name) << c.score << " " << c.diff;
}
