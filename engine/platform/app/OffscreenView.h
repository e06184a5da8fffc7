// Rendering without a display for headless runs: every frame is drawn offscreen and can be saved.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace kr {

class GlContext;

class OffscreenView {
 public:
  // Null with `error` set when no context can be made.
  static std::unique_ptr<OffscreenView> Create(int width, int height, std::string& error);
  ~OffscreenView();
  OffscreenView(const OffscreenView&) = delete;
  OffscreenView& operator=(const OffscreenView&) = delete;

  // Saves what the last frame drew as a PNG, creating the folder.
  bool Screenshot(const std::filesystem::path& file, std::string& error);
  void Draw();

 private:
  OffscreenView() = default;
  std::unique_ptr<GlContext> context_;
  int renderToken_ = 0;
  int width_ = 0, height_ = 0;
  bool drawn_ = false;
};

}  // namespace kr
