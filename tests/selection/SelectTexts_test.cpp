// The select screens' texts from the tallies: scores against par, coins, percentages, score panels.
#include <gtest/gtest.h>

#include "selection/SelectTexts.h"

// Feeds fixed tallies to the static text functions of SelectTexts and compares whole strings, so
// spacing, signs and line breaks matter as much as the numbers.
TEST(SelectTexts, ChampionshipScoreLine) {
  struct Case {
    int score, diff;
    const char* text;
  } cases[] = {
      {0, 0, "Score  --"},  {-3, 2, "Score  --"}, {31, 4, "Score 31+4"},
      {29, -2, "Score 29-2"}, {27, 0, "Score 27 \u00b10"}, {13, 4, "Score 13+4"},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectTexts::ChampScore(c.score, c.diff), c.text) << c.score << " " << c.diff;
}

// Percentages are rounded to the nearest whole number: 1 of 18 is 5.56 and gives 6%, while 12 of
// 36 is 33.3 and gives 33%.
TEST(SelectTexts, CoinsAndPercentRoundedAsTheyWereComputed) {
  struct Case {
    int have, of;
    const char* coins;
    const char* percent;
  } cases[] = {
      {12, 36, "12/36", "33%"}, {0, 36, "0/36", "0%"}, {36, 36, "36/36", "100%"},
      {1, 18, "1/18", "6%"},    {9, 18, "9/18", "50%"}, {5, 36, "5/36", "14%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectTexts::Coins(c.have, c.of), c.coins);
    EXPECT_EQ(SelectTexts::Percent(c.have, c.of), c.percent) << c.have << "/" << c.of;
  }
}

TEST(SelectTexts, ScorePanelShowsADashForAHoleNeverPlayed) {
  const std::string format = "Par : {0}\nBest Score : {1}";
  EXPECT_EQ(SelectTexts::Scores(format, 3, 0), "Par : 3\nBest Score : -");
  EXPECT_EQ(SelectTexts::Scores(format, 12, 15), "Par : 12\nBest Score : 15");
  // Placeholders may stand in any order and repeat: {1} becomes 10 in both places and {0} becomes
  // 4.
  EXPECT_EQ(SelectTexts::Scores("{1} of {0}, {1}", 4, 10), "10 of 4, 10");
}
