// Score tallies over a course: fresh records, par sums, coins, strokes and differences per mode.
#include "GameStateFixture.h"
#include "state/GlobalDatas.h"

namespace kr::test {
namespace {

using G = GlobalDatas;
using HoleResult = G::HoleResult;
using Mode = G::MyPlayMode;

// Checks the tallies that GlobalDatas makes from hole records: the pars copied into fresh records,
// the par sum of a course, and the sums of level, score and difference for a mode. The first tests
// use the plain fixture, while TallyTest puts hand-picked records, some out of range, into a few
// slots. Its tests set select_course_number before they ask for a sum, because the course is read
// from that shared field and not passed in. The last test uses extreme numbers to show where the
// sums stop.
TEST_F(GameStateTest, HoleResultsCarryTheParOfTheirCourse) {
  struct Case {
    int course;
    std::array<int, 9> pars;
  };
  const Case cases[] = {{1, {3, 3, 3, 3, 4, 4, 3, 3, 4}},
                        {2, {3, 4, 3, 4, 4, 4, 5, 4, 5}},
                        {3, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
                        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    G::HoleResultArray rs = G::HoleResults(c.course);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rs[i], (HoleResult{i + 1, c.pars[i], 0, 0, 0})) << c.course << "/" << i;
  }
  EXPECT_EQ(G::HoleTen(), (HoleResult{10, 12, 0, 0, 0}));
}

TEST_F(GameStateTest, SumParIsRightForEachCourseInAnyOrder) {
  // Courses repeat and alternate so that a sum carried over between calls would show: the second
  // call for course 1 must give 30 again, not 60. Courses 3 and 0 have no pars and give 0.
  const std::pair<int, int> calls[] = {{2, 36}, {1, 30}, {1, 30}, {3, 0}, {2, 36}, {0, 0}, {1, 30}};
  for (auto [course, sum] : calls) EXPECT_EQ(G::SumPar(course), sum) << course;
}

TEST_F(GameStateTest, ResetCurrentResultsStartsAFreshChampionship) {
  // The leftover difference of 3 must be gone after the reset; SumDiff for Mode::non adds up
  // current_results, so it shows this as 0.
  G::current_results[0] = HoleResult{1, 3, 6, 3, 2};
  G::ResetCurrentResults(2);
  EXPECT_EQ(G::current_results, G::HoleResults(2));
  EXPECT_EQ(G::SumDiff(Mode::non), 0);
}

// Two courses with played holes whose coin counts go beyond, below and within each mode's maximum.
class TallyTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    G::SetUp();
    // The values are hole, par, score, difference and level. Slots left alone keep their fresh
    // zeros and add nothing to the sums.
    G::freeplay_results[0] = {1, 3, 4, 1, 7};  // level beyond 4
    G::freeplay_results[1] = {2, 3, 2, -1, 3};
    G::freeplay_results[2] = {3, 3, 0, 0, -2};     // damaged: below 0
    G::championship_results[0] = {1, 3, 5, 2, 5};  // level beyond 2
    G::championship_results[4] = {5, 4, 3, -1, 1};
    G::freeplay_two_results[8] = {9, 5, 6, 1, 4};
    G::championship_two_results[3] = {4, 4, 7, 3, 2};
    G::championship_two_results[6] = {7, 5, 4, -1, 3};
    G::current_results[0] = {1, 3, 5, 2, 1};
    G::current_results[1] = {2, 3, 2, -1, 2};
    G::hole_ten_result = {10, 12, 14, 2, 9};
  }
};

TEST_F(TallyTest, CourseTotalsPerModeAndCourse) {
  struct Case {
    int course;
    Mode mode;
    int level, score, diff;
  };
  // Levels are clamped hole by hole before they are added: for free play on course 1, 7 counts as
  // 4, 3 stays and -2 counts as 0, which makes 7. Mode::non has no level or score sum, but its
  // difference comes from current_results whatever the course, so course 3 gives 1 there too.
  const Case cases[] = {
      {1, Mode::freeplay, 4 + 3 + 0, 4 + 2 + 0, 1 - 1},
      {1, Mode::championship, 2 + 1, 5 + 3, 2 - 1},
      {2, Mode::freeplay, 4, 6, 1},
      {2, Mode::championship, 2 + 2, 7 + 4, 3 - 1},
      {1, Mode::non, 0, 0, 2 - 1},  // differences of the championship in progress
      {2, Mode::non, 0, 0, 2 - 1},
      {3, Mode::freeplay, 0, 0, 0},
      {3, Mode::championship, 0, 0, 0},
      {3, Mode::non, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("course " + std::to_string(c.course) + " mode " + std::to_string(static_cast<int>(c.mode)));
    G::select_course_number = c.course;
    EXPECT_EQ(G::SumLevel(c.mode), c.level);
    EXPECT_EQ(G::SumScore(c.mode), c.score);
    EXPECT_EQ(G::SumDiff(c.mode), c.diff);
  }
}

TEST_F(TallyTest, CoinsOfOneHoleAreClampedToTheModesMaximum) {
  struct Case {
    int course;
    Mode mode;
    int hole, coins;
  };
  // Free play allows 4 coins a hole and championship 2. Hole 10 reads hole_ten_result instead,
  // whose 9 is cut to 4 whatever the mode or course in these rows. Holes count from 1, so hole 5
  // is slot 4.
  const Case cases[] = {
      {1, Mode::freeplay, 1, 4},      {1, Mode::freeplay, 2, 3},      {1, Mode::freeplay, 3, 0},
      {1, Mode::championship, 1, 2},  {1, Mode::championship, 5, 1},  {2, Mode::championship, 7, 2},
      {2, Mode::freeplay, 9, 4},      {1, Mode::non, 1, 0},           {3, Mode::freeplay, 1, 0},
      {1, Mode::freeplay, 10, 4},     {1, Mode::championship, 10, 4}, {1, Mode::non, 10, 4},
      {3, Mode::championship, 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("course " + std::to_string(c.course) + " mode " + std::to_string(static_cast<int>(c.mode)) + " hole " +
                 std::to_string(c.hole));
    G::select_course_number = c.course;
    EXPECT_EQ(G::GetHoleLOA(c.mode, c.hole), c.coins);
  }
}

// Records set in memory (a scenario, a test) can hold anything; the sums saturate instead of overflowing.
TEST_F(TallyTest, SumsOfExtremeRecordsSaturateInsteadOfOverflowing) {
  G::select_course_number = 1;
  // Nine times INT_MAX does not fit in an int, so the sum has to stop at the limit.
  for (auto& r : G::freeplay_results) r.score = r.diff = INT_MAX;
  EXPECT_EQ(G::SumScore(Mode::freeplay), INT_MAX);
  EXPECT_EQ(G::SumDiff(Mode::freeplay), INT_MAX);
  for (auto& r : G::freeplay_results) r.score = r.diff = INT_MIN;
  EXPECT_EQ(G::SumScore(Mode::freeplay), INT_MIN);
  EXPECT_EQ(G::SumDiff(Mode::freeplay), INT_MIN);
  // Ordinary scores right after the extremes must add up normally again, nine times 1.
  for (auto& r : G::freeplay_results) r.score = 1;
  EXPECT_EQ(G::SumScore(Mode::freeplay), 9);
}

}  // namespace
}  // namespace kr::test
