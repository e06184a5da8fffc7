// The courses as a whole: every hole of the par tables has a room that reads, each named for a room of its
// own; a par a room file writes down is its table's (the table wins in play, so another would only mislead).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "hole/golf/HoleDriver.h"
#include "scenes/room/RoomSchema.h"
#include "scenes/schema/TextFile.h"
#include "state/GlobalDatas.h"
#include "support/ShippedHoles.h"

namespace {

TEST(CourseRooms, EveryHoleOfTheTablesHasARoomOfItsOwn) {
  GlobalDatas::SetUp();
  std::map<std::string, std::string> holeOfName;
  for (const char* hole : kr::test::AllHoles()) {
    SCOPED_TRACE(hole);
    const std::string file = kr::test::RoomFile(hole).string();
    std::string text, error;
    ASSERT_TRUE(schema::ReadTextFile(file, "room", text, error)) << error;
    room::RoomDesc desc;
    room::SchemaErrors errors(file);
    ASSERT_TRUE(room::RoomSchema::Read(text, desc, errors)) << errors.Text();

    auto [it, fresh] = holeOfName.emplace(desc.name, hole);
    EXPECT_TRUE(fresh) << hole << " has the name \"" << desc.name << "\" of " << it->second;

    int course = 0, number = 0;
    ASSERT_TRUE(HoleDriver::ParseScene(hole, course, number));
    const auto& table = course == 2 ? GlobalDatas::course_two_hole_par : GlobalDatas::course_one_hole_par;
    for (const auto& [field, value] : desc.controller) {
      if (field == "parSetPoint") {
        EXPECT_EQ(value.AsDouble(), table[static_cast<size_t>(number - 1)]) << "controller.parSetPoint of " << file;
      }
    }
  }
}

}  // namespace
