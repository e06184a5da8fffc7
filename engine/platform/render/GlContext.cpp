/*
 * Creates and tears down an SDL window with its GL context, and keeps two process-wide numbers
 * that GL object owners rely on. The live count says whether a context exists, and the generation
 * says which one names belong to. Owners store the generation when they make names and later ask
 * IsLive before using or deleting them.
 */
#include "platform/render/GlContext.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

namespace kr {

namespace {
int gLiveContexts = 0;
// The first context gets 1, so a stored generation of 0 is never live.
uint64_t gGeneration = 0;

// SDL keeps only its latest message, so call this right after the call that failed.
void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
}
}  // namespace

bool GlContext::HasCurrent() { return gLiveContexts > 0; }
uint64_t GlContext::Generation() { return gGeneration; }

// On an early return the destructor of ctx undoes just the steps that were reached.
std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options, std::string* error) {
  std::unique_ptr<GlContext> ctx(new GlContext());
  ctx->offscreen_ = options.offscreen;
  // On X11, GLX: with the software rasteriser it presents through shared memory, where EGL copies each
  // frame down the socket. EGL remains the fallback when the server has no GLX.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
  // The driver hint is read when video starts, so it comes before the init. If video is already
  // running, its driver stays and this object does not shut it down.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      SetError(error, "SDL video init failed");
      return nullptr;
    }
    ctx->ownsVideo_ = true;
  }
  // The attributes must be set before the window is made, as they decide its pixel format.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (!options.offscreen) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  ctx->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
  if (!ctx->window_) {
    SetError(error, "SDL_CreateWindow failed");
    return nullptr;
  }
  ctx->context_ = SDL_GL_CreateContext(ctx->window_);
  if (!ctx->context_) {
    SetError(error, "OpenGL ES 3.0 context creation failed");
    return nullptr;
  }
  SDL_GL_MakeCurrent(ctx->window_, static_cast<SDL_GLContext>(ctx->context_));
  gLiveContexts++;
  gGeneration++;
  // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent.
  ctx->SetVsync(options.vsync && !options.offscreen);
  return ctx;
}

// Goes in reverse order of creation: context, window, then video if this object started it.
GlContext::~GlContext() {
  if (context_) {
    gLiveContexts--;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GlContext::Swap() { SDL_GL_SwapWindow(window_); }

void GlContext::GetDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlContext::SetVsync(bool on) {
  // Adaptive vsync first; not every driver has it.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

std::string GlContext::Describe() const {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_RENDERER) + " / " + str(GL_VERSION);
}

}  // namespace kr
