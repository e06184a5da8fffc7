// The trap finder: raised ground edges, low ledges and slots a ball rolls into and is held in, on small
// rooms that show each one, and none in any shipped room.
#include "scenes/room/BallTraps.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/AssetFolder.h"
#include "scenes/room/RoomSchema.h"
#include "scenes/schema/TextFile.h"
#include "support/ShippedHoles.h"

namespace {

// A floor with its top at 0, a flush green round the cup far away, and `objects`.
std::string Room(const std::string& objects) {
  // The fixed part holds two objects, so the first one passed in has index 2 in any report. The
  // text after Green ends in a comma, so `objects` must hold at least one object for the JSON to
  // be well formed. Green's top is at -0.73 + 0.75 = 0.02, the height of the cup.
  return R"({"format": 1, "name": "Trap test", "size": [300, 60, 300], "gravity": 80,
  "cup": {"position": [-100, 0.02, -100], "radius": 1.4, "depth": 1.5},
  "camera": {"overview": {"position": [0, 150, -100], "rotation": [60, 0, 0]},
             "standby": {"position": [0, 10, -20], "rotation": [20, 0, 0]}},
  "objects": [
    {"name": "Floor", "shape": "box", "position": [0, -2, 0], "size": [300, 4, 300], "ground": "fairway"},
    {"name": "Green", "shape": "box", "position": [-100, -0.73, -100], "size": [20, 1.5, 20], "ground": "green"},
    )" + objects +
         "]}";
}

// Returns the finder's lines, one per trap, or an empty string when it reports nothing. A room
// that does not read gives a text starting with "unreadable", so that it cannot pass for a room
// without traps. `file` is only the label for the messages; the room itself comes from `text`.
std::string Traps(const std::string& text, const std::string& file = "trap.json") {
  room::RoomDesc desc;
  room::SchemaErrors errors(file);
  if (!room::RoomSchema::Read(text, desc, errors)) return "unreadable: " + errors.Text();
  // A second list keeps the finder's lines apart from anything the reader wrote into the first.
  room::SchemaErrors traps(file);
  room::BallTraps::Find(desc, traps);
  std::string out;
  for (const std::string& line : traps.Lines()) out += line + "\n";
  return out;
}

// Most traps stand beside a close variant that must pass, so the table fixes the limits from both
// sides. The wall's face is at x = -50, and the 18 wide fridge reaches 9 to each side of its
// centre. Centred at -40 it leaves a slot of 1, which is reported; at -41 it touches, at -40.5 it
// leaves 0.5 and at -38 it leaves 3, and these three pass.
TEST(BallTraps, FindsEachKindOfTrapAndPassesItsMendedForm) {
  struct Case {
    const char* what;
    std::string objects;
    const char* found;  // a piece of the report; null: nothing to report
  };
  // Heights come from centre plus half the size: the rug at 0.125 with height 0.25 has its top at
  // 0.25, and sunk to -0.105 it tops out at 0.02, level with the green. The turned cupboard's 30
  // by 10 base swaps its sides at 90 degrees, so it spans x from -3 to 7 and leaves 2 beside the
  // left one, which ends at -5. The corner pair is 1 apart in both x and z, but no two faces stand
  // opposite each other. The cabinet's underside is at 6.5 - 5 = 1.5.
  const Case cases[] = {
      {"a rug standing on the floor",
       R"({"name": "Rug", "shape": "box", "position": [0, 0.125, 40], "size": [50, 0.25, 30], "ground": "rough"})",
       "(\"Rug\") near"},
      {"a thin flour patch, turned",
       R"({"name": "Flour", "shape": "box", "position": [0, 0.1, 40], "rotation": [0, 25, 0], "size": [18, 0.2, 12], "ground": "bunker"})",
       "stands 0.2 above"},
      {"the rug sunk to the floor",
       R"({"name": "Rug", "shape": "box", "position": [0, -0.105, 40], "size": [50, 0.25, 30], "ground": "rough"})",
       nullptr},
      {"a mat with a ramp on one side only",
       R"({"name": "Mat", "shape": "box", "position": [0, 0.75, 40], "size": [30, 1.5, 20], "ground": "rough"},
          {"name": "Ramp", "shape": "wedge", "position": [0, 0.75, 26], "size": [18, 1.5, 8], "ground": "fairway"})",
       "(\"Mat\") near"},
      {"sand inside the walls of its box",
       R"({"name": "Box", "shape": "group", "position": [0, 0, 40], "children": [
            {"name": "SideL", "shape": "box", "position": [-7.5, 1.5, 0], "size": [1, 3, 16], "surface": "furniture"},
            {"name": "SideR", "shape": "box", "position": [7.5, 1.5, 0], "size": [1, 3, 16], "surface": "furniture"},
            {"name": "SideF", "shape": "box", "position": [0, 1.5, -7.5], "size": [14, 3, 1], "surface": "furniture"},
            {"name": "SideB", "shape": "box", "position": [0, 1.5, 7.5], "size": [14, 3, 1], "surface": "furniture"},
            {"name": "Sand", "shape": "box", "position": [0, 1, 0], "size": [14, 2, 14], "ground": "bunker"}]})",
       nullptr},
      {"a low board on the floor",
       R"({"name": "Board", "shape": "box", "position": [0, 0.15, 40], "size": [10, 0.3, 10]})", "is a ledge 0.3"},
      {"a cupboard a ball's width from the wall",
       R"({"name": "Wall", "shape": "box", "position": [-52, 30, 0], "size": [4, 60, 200]},
          {"name": "Fridge", "shape": "box", "position": [-40, 24, 40], "size": [18, 48, 18]})",
       "leave a slot 1 wide"},
      {"a cupboard two ball widths from a turned one",
       R"({"name": "Left", "shape": "box", "position": [-10, 10, 40], "size": [10, 20, 30]},
          {"name": "Right", "shape": "box", "position": [2, 10, 40], "rotation": [0, 90, 0], "size": [30, 20, 10]})",
       "leave a slot 2 wide"},
      {"a bin a ball's width from the wall",
       R"({"name": "Wall", "shape": "box", "position": [-52, 30, 0], "size": [4, 60, 200]},
          {"name": "Bin", "shape": "cylinder", "position": [-44, 7, 40], "radius": 5, "height": 14})",
       "(\"Bin\") leave a slot"},
      {"the cupboard against the wall",
       R"({"name": "Wall", "shape": "box", "position": [-52, 30, 0], "size": [4, 60, 200]},
          {"name": "Fridge", "shape": "box", "position": [-41, 24, 40], "size": [18, 48, 18]})",
       nullptr},
      {"the same gap closed by a board standing in it",
       R"({"name": "Wall", "shape": "box", "position": [-52, 30, 0], "size": [4, 60, 200]},
          {"name": "Fridge", "shape": "box", "position": [-40, 24, 40], "size": [18, 48, 18]},
          {"name": "Board", "shape": "box", "position": [-49.5, 24, 40], "size": [1, 48, 18]})",
       nullptr},
      {"the cupboard too near the wall for a ball to get in",
       R"({"name": "Wall", "shape": "box", "position": [-52, 30, 0], "size": [4, 60, 200]},
          {"name": "Fridge", "shape": "box", "position": [-40.5, 24, 40], "size": [18, 48, 18]})",
       nullptr},
      {"the cupboard far enough from the wall to play out of",
       R"({"name": "Wall", "shape": "box", "position": [-52, 30, 0], "size": [4, 60, 200]},
          {"name": "Fridge", "shape": "box", "position": [-38, 24, 40], "size": [18, 48, 18]})",
       nullptr},
      {"two cupboards meeting only at a corner",
       R"({"name": "Left", "shape": "box", "position": [-10, 10, 40], "size": [10, 20, 10]},
          {"name": "Right", "shape": "box", "position": [1, 10, 51], "size": [10, 20, 10]})",
       nullptr},
      {"a shelf hung on the wall, high above the floor",
       R"({"name": "Wall", "shape": "box", "position": [-52, 30, 0], "size": [4, 60, 200]},
          {"name": "Shelf", "shape": "box", "position": [-44, 40, 40], "size": [10, 2, 30]})",
       nullptr},
      {"a low cabinet a ball rolls under",
       R"({"name": "Cabinet", "shape": "box", "position": [0, 6.5, 40], "size": [20, 10, 10]})", "stands 1.5 above"},
  };
  for (const Case& c : cases) {
    const std::string report = Traps(Room(c.objects));
    // This stops the test at a room that does not read, because its report says nothing about
    // traps and would only confuse the comparison below.
    ASSERT_EQ(report.find("unreadable"), std::string::npos) << c.what << ": " << report;
    // A trap row asks only for its piece somewhere in the report, so further lines are allowed. A
    // null row is stricter and wants no line at all.
    if (c.found)
      EXPECT_NE(report.find(c.found), std::string::npos) << c.what << " is not found as \"" << c.found << "\":\n"
                                                         << report;
    else
      EXPECT_EQ(report, "") << c.what;
  }
}

TEST(BallTraps, AMatWithARampIsReportedOnEverySideButTheRamps) {
  // The mat covers x from -15 to 15 and z from 30 to 50, and each side is reported at its
  // midpoint. The ramp is as wide as the mat and ends at z = 30, so it covers that side
  // completely; the 18 wide ramp in the table above leaves 6 open at each end.
  const std::string report = Traps(
      Room(R"({"name": "Mat", "shape": "box", "position": [0, 0.75, 40], "size": [30, 1.5, 20], "ground": "rough"},
          {"name": "Ramp", "shape": "wedge", "position": [0, 0.75, 26], "size": [30, 1.5, 8], "ground": "fairway"})"));
  // the far side, both ends, and the ramp's own two sides rising to the mat
  for (const char* side : {"near (0, 50)", "near (-15, 40)", "near (15, 40)", "(\"Ramp\") near"})
    EXPECT_NE(report.find(side), std::string::npos) << side << "\n" << report;
  EXPECT_EQ(report.find("near (0, 30)"), std::string::npos) << "the side the ramp meets\n" << report;
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // report begins. The mat is objects[2] because Floor and Green come before it.
  EXPECT_EQ(report.rfind("trap.json: objects[2]: ", 0), 0u) << "each line names the file and the object\n" << report;
}

// The parameter is the name of a hole, which is also the name of its file under rooms/.
class ShippedRoomTraps : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedRoomTraps, HasNone) {
  const std::string file = kr::AssetFolder::File(std::string("rooms/") + GetParam() + ".json").string();
  std::string text, error;
  // Reading must succeed before the search, or an empty text would be judged in place of the room.
  ASSERT_TRUE(schema::ReadTextFile(file, "room", text, error)) << error;
  // The path is passed on as the label, so a failure names the room file along with the object. A
  // room that does not read fails here too, since its text is not empty.
  EXPECT_EQ(Traps(text, file), "");
}

// Each shipped hole becomes a test of its own, so a trap in one room does not hide the result for
// another.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedRoomTraps, ::testing::ValuesIn(kr::test::ShippedHoles()),
                         kr::test::HoleName);

}  // namespace
