// The test programs' entry: the same registration as the game's main, with the source tree's assets.
#include <gtest/gtest.h>

#include "game/GameRegistration.h"
#include "platform/core/AssetFolder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  kr::AssetFolder::SetRoot(KR_ASSET_DIR);
  RegisterEverything();
  return RUN_ALL_TESTS();
}
