/*
 * Keeps requested files in a queue until a frame has been rendered, then writes that frame to each
 * of them. A presenter calls OnFrameRendered itself; otherwise Request adds a render hook that
 * does so with the viewport's size. Both ways share the one State, and Save does the reading and
 * writing.
 */
#include "platform/window/Screenshot.h"

#include <GLES3/gl3.h>

#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/PixelImage.h"

namespace kr {

namespace {

struct State {
  std::vector<std::filesystem::path> pending;
  bool presenter = false;
};

State& S() {
  // Made on first use and never deleted, so it stays valid even while static objects are being
  // destroyed at exit.
  static State* s = new State;
  return *s;
}

// After every drawing hook, so the capture sees the finished frame.
constexpr int kCaptureOrder = 1000;

void CaptureAfterRender() {
  // The hook stays in place if a presenter is set later, so it has to step aside here or it would
  // take the requests first.
  if (S().pending.empty() || S().presenter) return;
  if (!GlContext::HasCurrent()) {
    for (const auto& file : S().pending) Log::Error("screenshot " + file.string() + ": this run draws nothing");
    // Dropped after one error each; left in the queue, they would be logged again after every
    // render.
    S().pending.clear();
    return;
  }
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  Screenshot::OnFrameRendered(viewport[2], viewport[3]);
}

void HookIntoRender() {
  static int token = 0;
  auto& hooks = Engine::Get().hooks.render;
  // Asking the hook list, not just the token, adds the hook once however many requests come, and
  // again if the list has lost it.
  if (!hooks.Contains(token)) token = hooks.Add(&CaptureAfterRender, kCaptureOrder);
}

}  // namespace

void Screenshot::Request(const std::filesystem::path& file) {
  S().pending.push_back(file);
  if (!S().presenter) HookIntoRender();
}

const std::vector<std::filesystem::path>& Screenshot::Pending() { return S().pending; }

void Screenshot::SetPresenter(bool present) { S().presenter = present; }

void Screenshot::Reset() { S().pending.clear(); }

void Screenshot::OnFrameRendered(int width, int height) {
  if (S().pending.empty()) return;
  std::vector<std::filesystem::path> files;
  // Emptied before saving: a failed file isn't tried again, and a request made meanwhile waits for
  // the next frame.
  files.swap(S().pending);
  for (const auto& file : files) {
    std::string error;
    if (Save(file, width, height, error)) Log::Info("screenshot saved to " + file.string());
    else Log::Error("screenshot: " + error);
  }
}

bool Screenshot::Save(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "cannot save " + file.string() + ": the frame is " + std::to_string(width) + " x " +
            std::to_string(height) + " pixels";
    return false;
  }
  PixelImage image = PixelImage::ReadFramebuffer(0, 0, width, height);
  uint8_t* px = image.Data();
  // Byte 3 of each four is alpha. The cast comes first so the product is computed in size_t and
  // not in int.
  for (size_t i = 3, n = static_cast<size_t>(width) * height * 4; i < n; i += 4) px[i] = 255;
  std::error_code ec;
  // A bare file name has no parent, and an empty path isn't a folder that could be made.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  if (!image.WritePng(file.string())) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace kr
