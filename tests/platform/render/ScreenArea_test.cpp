// The boxes a frame draws again: near ones join, far ones stay apart, and never more than a few.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ScreenArea.h"

using namespace kr;

namespace {

// Checks that ScreenArea reduces added boxes to a short list that still covers them. Covers proves
// this pixel by pixel with x1 and y1 exclusive, so an empty box passes trivially; the expected box
// counts and areas catch unions that are missed or too large.
bool Covers(const ScreenArea& area, const ScreenBox& b) {
  // Every pixel of b lies in some box of the area.
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      bool in = false;
      for (const ScreenBox& a : area.Boxes()) in = in || (x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1);
      if (!in) return false;
    }
  return true;
}

TEST(ScreenArea, JoinsWhatOverlapsKeepsFarBoxesApartAndCoversEverythingAdded) {
  struct Case {
    const char* what;
    std::vector<ScreenBox> added;
    size_t boxes;
    int64_t area;
  };
  // In the last case the third box overlaps both earlier ones, so joining must go on after the
  // first union: x 0 to 30 by 10 rows gives one box of 300.
  const Case cases[] = {
      {"nothing", {}, 0, 0},
      {"an empty box", {{5, 5, 5, 9}}, 0, 0},
      {"one inside another", {{0, 0, 10, 10}, {2, 2, 4, 4}}, 1, 100},
      {"two overlapping", {{0, 0, 10, 10}, {5, 0, 15, 10}}, 1, 150},
      {"two at opposite corners", {{0, 0, 10, 10}, {90, 90, 100, 100}}, 2, 200},
      {"a third joining both", {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}}, 1, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenArea a;
    for (const ScreenBox& b : c.added) a.Add(b);
    EXPECT_EQ(a.Boxes().size(), c.boxes);
    EXPECT_EQ(a.Area(), c.area);
    EXPECT_EQ(a.Empty(), c.boxes == 0);
    for (const ScreenBox& b : c.added) EXPECT_TRUE(Covers(a, b));
  }
}

TEST(ScreenArea, ManyFarBoxesAreJoinedDownToAFewThatStillCoverThem) {
  ScreenArea a;
  std::vector<ScreenBox> added;
  // Neighbours are 32 pixels apart in x, so none overlap and only the limit on boxes forces joins.
  for (int i = 0; i < 9; ++i) added.push_back({i * 40, (i % 3) * 40, i * 40 + 8, (i % 3) * 40 + 8});
  for (const ScreenBox& b : added) a.Add(b);
  EXPECT_LE(a.Boxes().size(), ScreenArea::kMaxBoxes);
  for (const ScreenBox& b : added) EXPECT_TRUE(Covers(a, b)) << b.x0;
  ScreenArea whole = ScreenArea::Whole(400, 240);
  // The added boxes end at x 328 and y 88, so the area must stay 400 * 240.
  whole.Add(a);
  ASSERT_EQ(whole.Boxes().size(), 1u) << "everything falls inside the whole screen";
  EXPECT_EQ(whole.Area(), 400 * 240);
}

}  // namespace
