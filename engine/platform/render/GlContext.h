// The SDL window with its OpenGL ES 3.0 context, on screen or offscreen (no X server needed).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace kr {

struct GlContextOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Kestrune";
  // SDL's offscreen video driver: a real default framebuffer without any display, for --render and tests.
  bool offscreen = false;
  bool resizable = true;
  bool vsync = true;
};

class GlContext {
 public:
  // Returns null and fills `error` when no context can be made.
  static std::unique_ptr<GlContext> Create(const GlContextOptions& options, std::string* error = nullptr);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* Window() const { return window_; }
  bool IsOffscreen() const { return offscreen_; }
  void MakeCurrent();
  void Swap();
  // The framebuffer size in pixels (differs from the window size on high-density displays).
  void GetDrawableSize(int& width, int& height) const;
  void SetVsync(bool on);
  // GL_RENDERER and GL_VERSION, for logs.
  std::string Describe() const;

  // Whether a context is alive on this thread; GL objects are only deleted while one is.
  static bool HasCurrent();
  // Bumps with every context made: GL names from an older generation belong to a context that is gone.
  static uint64_t Generation();
  // True when names made in `generation` may still be used (and deleted) now.
  static bool IsLive(uint64_t generation) { return HasCurrent() && generation == Generation(); }

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool ownsVideo_ = false;
};

}  // namespace kr
