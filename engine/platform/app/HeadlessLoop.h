// Frames without a window: a fixed 1/60 s delta, no sleeping, and the game's normal start.
#pragma once
#include <cstdint>
#include <string>

namespace kr {

class HeadlessLoop {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // How long the boot scene may take to open the title.
  static constexpr int kBootFrameLimit = 600;

  // One frame. An exception out of the frame is logged and stops the loop for good, because the
  // engine cannot go on from the middle of a frame.
  bool Step();
  // Loads the boot scene when the build has it and runs frames until it has opened the first
  // screen (one frame when there is no such screen). Without a boot scene nothing is loaded.
  bool Boot(const std::string& bootScene = "Boot", const std::string& firstScreen = "Title");
  // A plain synchronous load (the persistent root stays), then one frame.
  bool StartScene(const std::string& name);
  // The run's start: the boot, then the scene --scene names, if any, told to the game first
  // (App::DirectStart).
  bool BootInto(const std::string& startScene);
  // False, with the reason and the scene names in Failure, when no scene of that name is registered.
  bool KnowsScene(const std::string& name);

  bool Broken() const { return broken_; }
  // Why the last call returned false.
  const std::string& Failure() const { return failure_; }

 private:
  bool Load(const std::string& name);

  bool broken_ = false;
  std::string failure_;
};

}  // namespace kr
