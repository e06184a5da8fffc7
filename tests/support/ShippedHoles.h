// The holes of the game's course tables, and those of them whose room file is in the tree: the room
// tests run over every one that exists, and one test insists that all of them do.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kr::test {

inline const std::vector<const char*>& AllHoles() {
  static const std::vector<const char*> holes = {
      "Hole1_1", "Hole1_2", "Hole1_3", "Hole1_4", "Hole1_5", "Hole1_6", "Hole1_7", "Hole1_8", "Hole1_9", "Hole1_10",
      "Hole2_1", "Hole2_2", "Hole2_3", "Hole2_4", "Hole2_5", "Hole2_6", "Hole2_7", "Hole2_8", "Hole2_9"};
  return holes;
}

inline std::filesystem::path RoomFile(const std::string& hole) {
  return std::filesystem::path(KR_ASSET_DIR) / "rooms" / (hole + ".json");
}

inline std::vector<const char*> ShippedHoles() {
  std::vector<const char*> shipped;
  std::error_code ec;
  for (const char* hole : AllHoles())
    if (std::filesystem::exists(RoomFile(hole), ec)) shipped.push_back(hole);
  return shipped;
}

// Names parameterised cases by their hole, so `ctest -R Hole2_4` picks one room's checks.
inline std::string HoleName(const ::testing::TestParamInfo<const char*>& p) { return p.param; }

}  // namespace kr::test
