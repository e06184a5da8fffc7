// The grounds table is read three ways (room files, the ball's tags, the loader's enum) and feeds the
// ground test's layer mask: each way must find the same row, and the mask must see exactly the ground layers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "grounds/Grounds.h"
#include "scenes/room/SurfacePresets.h"

TEST(Grounds, EachRowIsFoundByItsFileNameTagAndKindAndNamesAKnownSurface) {
  std::set<int> icons;
  for (const GroundKind& k : Grounds::kKinds) {
    EXPECT_EQ(Grounds::Of(k.ground), &k) << k.fileName;
    EXPECT_EQ(Grounds::FromTag(k.tag), &k) << k.tag;
    EXPECT_EQ(Grounds::FromFileName(k.fileName), &k) << k.fileName;
    EXPECT_NE(room::SurfacePresets::Find(k.surface), nullptr) << k.fileName << " names surface " << k.surface;
    EXPECT_GT(k.reach, 0.0f) << k.fileName;
    EXPECT_LE(k.reach, 1.0f) << k.fileName;
    if (k.icon >= 0) {
      EXPECT_TRUE(icons.insert(k.icon).second) << k.fileName << " shares icon " << k.icon;
    }
  }
  EXPECT_EQ(Grounds::Of(Ground::None), nullptr);
  // A file name or a shown name is no tag.
  for (const char* notAGround : {"", "normal", "Fairway", "Untagged"}) EXPECT_EQ(Grounds::FromTag(notAGround), nullptr);
}

TEST(Grounds, TheGroundMaskSeesTheGroundLayersAndNothingElse) {
  for (int layer = 0; layer < 32; ++layer) {
    bool inMask = (Grounds::kGroundMask >> layer) & 1u;
    EXPECT_EQ(inMask, Grounds::IsGroundLayer(layer)) << "layer " << layer;
  }
  for (int other : {Grounds::kBallLayer, Grounds::kNoFadeLayer, Grounds::kMarkerLayer, 0})
    EXPECT_FALSE(Grounds::IsGroundLayer(other)) << "layer " << other;
  EXPECT_TRUE(Grounds::IsGroundLayer(Grounds::kGroundLayer));
  EXPECT_EQ(Grounds::GroundLayerNames(), "3, 6 or 8");
}
