// Saving what the screen shows as a PNG: asked for at any time, taken from the next rendered frame.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace kr {

// Whoever presents frames (the window loop) calls OnFrameRendered after drawing a frame and before
// showing it, and says so with SetPresenter. Without one (an offscreen --render run) a request
// hooks itself in after the engine's render phase and reads the viewport that the frame drew.
class Screenshot {
 public:
  // The next rendered frame goes to `file`; folders are made as needed. Several requests for the
  // same frame each get a copy.
  static void Request(const std::filesystem::path& file);
  static const std::vector<std::filesystem::path>& Pending();
  static void SetPresenter(bool present);

  // Saves every pending request from the bound framebuffer; problems go to the log.
  static void OnFrameRendered(int width, int height);
  // Reads the bound framebuffer now and writes it opaque (a screen has no transparency).
  static bool Save(const std::filesystem::path& file, int width, int height, std::string& error);
  // Forgets pending requests (tests).
  static void Reset();
};

}  // namespace kr
