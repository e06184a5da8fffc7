/*
 * Runs the game in a window. Run opens the GL context, boots the first scene and hands over to
 * Loop, which for each frame pumps SDL events, steps the engine, swaps and then sleeps for as long
 * as the limiter asks. Drawing hangs on the engine's render hook, so Loop does not call Draw
 * itself. The flags running_ and hidden_ link the parts: events and Measure clear running_ to end
 * the loop, and a hidden window skips drawing, swapping and measuring while the engine still
 * steps.
 */
#include "platform/window/WindowRunner.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <thread>

#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/app/Settings.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/GlContext.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"
#include "platform/ui/draw/UiRenderer.h"
#include "platform/window/GameIcon.h"
#include "platform/window/Screenshot.h"

namespace kr {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Returns 0 when SDL cannot tell the display or its mode; VsyncMonitor then reckons with 60 Hz.
int DisplayRefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace

// A 0.25 s stall gives 0.1, while an ordinary 0.016 passes unchanged.
double WindowRunner::ClampDelta(double measured) { return std::clamp(measured, 0.0, kMaxFrameDelta); }

// context_ is declared before vsync_, so it is already set when its window is asked for here. The
// swap interval is read back from SDL, not assumed from the request; 0 makes the monitor start as
// not pacing.
WindowRunner::WindowRunner(std::unique_ptr<GlContext> context, std::optional<int> measureSeconds)
    : context_(std::move(context)),
      vsync_(SDL_GL_GetSwapInterval() != 0, DisplayRefreshRate(context_->Window())) {
  constexpr double kWarmupSeconds = 3.0;
  if (measureSeconds) meter_.emplace(kWarmupSeconds, *measureSeconds);
  // Before the boot, so the first scene lays its canvases out for this screen.
  UpdateSize();
}

// Defined here because the header only forward-declares GlContext, and unique_ptr needs the full
// type to delete it.
WindowRunner::~WindowRunner() = default;

int WindowRunner::Run(const AppOptions& options) {
  const Settings& settings = Settings::Current();
  // A finger is a finger: SDL's mouse copies of touches would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

  GlContextOptions o;
  o.width = std::max(kMinWindowSide, settings.window.width);
  o.height = std::max(kMinWindowSide, settings.window.height);
  o.title = "Kestrune";
  o.resizable = true;
  o.vsync = true;
  std::string error;
  std::unique_ptr<GlContext> context = GlContext::Create(o, &error);
  if (!context) {
    std::cerr << "kestrune: cannot open the game window: " << error << "\n";
    Log::Error("cannot open the game window: " + error);
    return App::kExitFailed;
  }
  // The runner built below reads the window's size anew, so a change to fullscreen here is already
  // counted.
  if (settings.window.fullscreen && SDL_SetWindowFullscreen(context->Window(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("Window: fullscreen refused, staying windowed: ") + SDL_GetError());
  if (!GameIcon::ApplyTo(context->Window(), kIconSize))
    Log::Warning(std::string("Window: no window icon: ") + SDL_GetError());
  Log::Info("Window: " + std::to_string(o.width) + " x " + std::to_string(o.height) + ", " + context->Describe());

  // Being a local of this function, the runner keeps the GL context alive past the Reset below.
  WindowRunner runner(std::move(context), options.measureSeconds);
  HeadlessLoop start;
  int code = App::kExitOk;
  // Checked before booting, so a mistyped scene name ends with the usage code and the list of
  // known names.
  if (!options.scene.empty() && !SceneManager::Get().HasScene(options.scene)) {
    std::string names;
    for (const std::string& n : SceneManager::Get().SceneNames()) names += (names.empty() ? "" : ", ") + n;
    std::cerr << "kestrune: --scene: unknown scene " << options.scene << " (scenes: " << (names.empty() ? "none" : names)
              << ")\n";
    code = App::kExitUsage;
  } else if (!start.BootInto(options.scene)) {
    std::cerr << "kestrune: " << start.Failure() << "\n";
    Log::Error(start.Failure());
    code = App::kExitFailed;
  } else {
    code = runner.Loop();
  }
  // Scenes go while their GL objects can still be deleted.
  Engine::Get().Reset();
  AudioOutput::Close();
  return code;
}

// Mouse events come in window units and drawing in pixels, which differ on a high-density display:
// 800 x 600 units may be 1600 x 1200 pixels.
void WindowRunner::UpdateSize() {
  int w = 1, h = 1;
  SDL_GetWindowSize(context_->Window(), &w, &h);
  context_->GetDrawableSize(drawableWidth_, drawableHeight_);
  drawableWidth_ = std::max(1, drawableWidth_);
  drawableHeight_ = std::max(1, drawableHeight_);
  mapper_.SetWindowSize(w, h, drawableWidth_, drawableHeight_);
  Input::SetScreenSize(drawableWidth_, drawableHeight_);
}

// Empties the queue even after a Quit; Loop looks at running_ once this returns.
void WindowRunner::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (mapper_.Handle(e)) {
      case SdlEventMapper::Action::Quit: running_ = false; break;
      case SdlEventMapper::Action::Resized: UpdateSize(); break;
      case SdlEventMapper::Action::Hidden: hidden_ = true; break;
      case SdlEventMapper::Action::Shown:
        hidden_ = false;
        // Vsync may work again now that the window is shown.
        vsync_.Reset();
        break;
      case SdlEventMapper::Action::None: break;
    }
  }
}

void WindowRunner::SyncTextInput() {
  // SDL starts with text input on; the game wants it (and a phone its keyboard) only while a field edits.
  bool wanted = Input::IsTextInputActive();
  // SDL is asked for its own state, so Start and Stop are called only on a change.
  if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
}

void WindowRunner::Draw() {
  if (hidden_) return;
  context_->MakeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth_, drawableHeight_);
  Renderer::Get().RenderFrame(drawableWidth_, drawableHeight_);
  // Read before the swap: afterwards the back buffer is undefined.
  Screenshot::OnFrameRendered(drawableWidth_, drawableHeight_);
  // Sampled only until the meter has seen a picture, since reading pixels back makes the CPU wait
  // for the GPU. With every fourth pixel both ways, 1280 x 720 needs at most 57,600 looks instead
  // of 921,600. A channel must exceed 8, so (8, 8, 8) still counts as black and (9, 0, 0) does
  // not.
  if (meter_ && !meter_->SawDrawnFrame()) {
    PixelImage frame = PixelImage::ReadFramebuffer(0, 0, drawableWidth_, drawableHeight_);
    drewSomething_ = false;
    for (int y = 0; y < frame.Height() && !drewSomething_; y += 4)
      for (int x = 0; x < frame.Width() && !drewSomething_; x += 4) {
        Rgba8 p = frame.At(x, y);
        drewSomething_ = p.r > 8 || p.g > 8 || p.b > 8;
      }
  }
}

// Loop calls this after the swap of a shown frame. The run ends when the meter reports that it has
// finished, or when no picture has come within 30 s of process start, which also turns the exit
// code into a failure.
void WindowRunner::Measure() {
  constexpr double kGiveUpSeconds = 30.0;
  if (meter_ && !meter_->SawDrawnFrame() && FrameMeter::SecondsSinceProcessStart() > kGiveUpSeconds) {
    std::printf("measure: nothing but black frames in the first %.0f s\n", kGiveUpSeconds);
    Log::Error("Window: --measure saw nothing but black frames");
    measureFailed_ = true;
    running_ = false;
    return;
  }
  if (!meter_ || !meter_->FrameShown(drewSomething_)) return;
  std::string figures = FrameMeter::Describe(meter_->Result());
  std::printf("measure: %s\n", figures.c_str());
  std::fflush(stdout);
  Log::Info("Window: " + figures);
  running_ = false;
}

// False tells Loop to leave with the failure code. On the first frame AudioOutput::Update comes
// before the device is opened, because Loop opens it only after the first swap.
bool WindowRunner::Step(double delta) {
  // The engine cannot go on from the middle of a frame, so an exception ends the game, logged.
  std::string failure;
  try {
    Engine::Get().Frame(delta);
    // The mixer follows every play, stop and volume change of the frame just run.
    AudioOutput::Update();
    return true;
  } catch (const std::exception& e) {
    failure = "exception in frame " + std::to_string(Time::frameCount()) + ": " + e.what();
  } catch (...) {
    failure = "unknown exception in frame " + std::to_string(Time::frameCount());
  }
  Log::Write(LogType::Exception, failure);
  std::cerr << "kestrune: " << failure << "\n";
  return false;
}

int WindowRunner::Loop() {
  UiRenderer::Install();
  const int renderToken = Engine::Get().hooks.render.Add([this] { Draw(); });
  Screenshot::SetPresenter(true);

  int code = App::kExitOk;
  // last begins at the start time, so the first delta is close to zero and holds none of the boot.
  Clock::time_point started = Clock::now(), last = started;
  while (running_) {
    Clock::time_point frameStart = Clock::now();
    double delta = ClampDelta(Seconds(frameStart - last));
    last = frameStart;
    PumpEvents();
    if (!running_) break;
    SyncTextInput();
    if (!Step(delta)) {
      code = App::kExitFailed;
      break;
    }
    Clock::time_point worked = Clock::now();
    if (!hidden_) context_->Swap();
    // The sound device can take a tenth of a second to open: the first picture goes up before that, and the
    // mixer then starts whatever the first frames set playing.
    if (frames_ == 0 && !AudioOutput::Open()) Log::Warning("Window: no sound output; the game runs silent");
    Clock::time_point swapped = Clock::now();
    if (!hidden_) Measure();

    limiter_.SetTargetFrameRate(Engine::Get().targetFrameRate);
    // A hidden window has no swap to wait in, so vsync is not counted on and the limiter alone
    // paces the loop.
    double sleep = limiter_.SleepFor(Seconds(swapped - frameStart), vsync_.Paces() && !hidden_);
    double slept = 0.0;
    if (sleep > 0.0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
      // The system may wake the thread late, so the limiter is told the time really slept beside
      // the time it asked for.
      slept = Seconds(Clock::now() - swapped);
    }
    limiter_.Slept(sleep, slept);
    vsync_.AddFrame(Seconds(Clock::now() - frameStart), sleep > 0.0);

    frames_++;
    workSeconds_ += Seconds(worked - frameStart);
    swapSeconds_ += Seconds(swapped - worked);
    sleepSeconds_ += slept;
  }
  LogFrameStats(Seconds(Clock::now() - started));
  if (measureFailed_ && code == App::kExitOk) code = App::kExitFailed;
  Screenshot::SetPresenter(false);
  // The hook captures this, so it has to go before the runner does; a failed Step breaks out of
  // the loop and passes here too.
  Engine::Get().hooks.render.Remove(renderToken);
  return code;
}

// Nothing is logged without a frame, which also keeps n from being zero below. For 600 frames in
// 10 s with 1.2 s of work in total, the line reads 60.0 a second and 2.00 ms work.
void WindowRunner::LogFrameStats(double seconds) const {
  if (frames_ == 0) return;
  double n = static_cast<double>(frames_);
  char line[256];
  std::snprintf(line, sizeof line,
                "Window: %ld frames in %.1f s (%.1f a second); a frame: %.2f ms work, %.2f ms swap, %.2f ms asleep; "
                "vsync %s",
                frames_, seconds, n / std::max(seconds, 1e-9), workSeconds_ / n * 1e3, swapSeconds_ / n * 1e3,
                sleepSeconds_ / n * 1e3, vsync_.Paces() ? "judged working or frames too slow to need sleep" : "not working, the limiter sleeps");
  Log::Info(line);
}

}  // namespace kr
