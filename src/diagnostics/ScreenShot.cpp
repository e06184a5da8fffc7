#include "diagnostics/ScreenShot.h"

#include <SDL2/SDL_keycode.h>

#include <cstdio>
#include <ctime>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/window/Screenshot.h"

std::string ScreenShot::FileName(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char name[64];
  std::snprintf(name, sizeof name, "ss%d%02d%02d%02d%02d%02d.png", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return name;
}

void ScreenShot::Update() {
  if (!kr::Input::GetKeyDown(SDLK_s)) return;
  kr::Screenshot::Request(kr::App::DataDir() / FileName(kr::Time::Now()));
  kr::Log::Info("screenshot");
}

KR_REGISTER(ScreenShot) { kr::RegisterClass<ScreenShot>("ScreenShot"); }
