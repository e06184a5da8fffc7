/*
 * Draws the engine's frames into an offscreen GL context. Create makes the context and then adds
 * Draw to the engine's render hooks, so frames are drawn without the owner calling it; Screenshot
 * reads the pixels back from the same framebuffer.
 */
#include "platform/app/OffscreenView.h"

#include <GLES3/gl3.h>

#include "platform/core/Engine.h"
#include "platform/render/GlContext.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"

namespace kr {

std::unique_ptr<OffscreenView> OffscreenView::Create(int width, int height, std::string& error) {
  GlContextOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  options.resizable = false;
  options.vsync = false;
  std::unique_ptr<OffscreenView> view(new OffscreenView());
  view->context_ = GlContext::Create(options, &error);
  if (!view->context_) return nullptr;
  // The size is read back from the context, so drawing and reading use its real pixel size.
  view->context_->GetDrawableSize(view->width_, view->height_);
  OffscreenView* raw = view.get();
  // The hook holds a plain pointer, which the destructor must remove before the view is gone.
  view->renderToken_ = Engine::Get().hooks.render.Add([raw] { raw->Draw(); });
  return view;
}

OffscreenView::~OffscreenView() { Engine::Get().hooks.render.Remove(renderToken_); }

void OffscreenView::Draw() {
  context_->MakeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  Renderer::Get().RenderFrame(width_, height_);
  drawn_ = true;
}

bool OffscreenView::Screenshot(const std::filesystem::path& file, std::string& error) {
  // Before any frame the picture would be undefined; draw the scene as it stands.
  if (!drawn_) Draw();
  context_->MakeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  PixelImage image = PixelImage::ReadFramebuffer(0, 0, width_, height_);
  // A failure to make the folder is not reported from here; the write below reports it.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!image.WritePng(file.string())) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace kr
