/*
 * Takes a screenshot on a key press and reports the outcome on screen. Update asks the platform
 * for the picture and remembers its path, then watches the pending list in later frames until the
 * path leaves it. Show then puts up a notice, which Update takes down when its time is over.
 */
#include "diagnostics/ScreenShot.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screenshot.h"

// tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become 2024 and 03.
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
  if (!waiting_.empty()) {
    const auto& pending = kr::Screenshot::Pending();
    // Leaving the pending list says only that the request is finished, so the file's existence
    // decides which message appears.
    if (std::find(pending.begin(), pending.end(), waiting_) == pending.end()) {
      std::error_code ec;
      Show(std::filesystem::exists(waiting_, ec) ? "Screenshot saved: " + waiting_.filename().string()
                                                 : "Screenshot not saved (the log says why)");
      waiting_.clear();
    }
  }
  if (notice_ && notice_->GetNode()->activeSelf() && kr::Time::unscaledTime() >= noticeUntil_)
    notice_->GetNode()->SetActive(false);
  // An S typed into a text field (the debug console's) is a letter, not a request.
  if (!kr::Input::GetKeyDown(SDLK_s) || kr::Input::IsTextInputActive()) return;
  // A press while another picture is pending replaces the path, so only the newer one is
  // announced.
  waiting_ = kr::App::DataDir() / FileName(kr::Time::Now());
  kr::Screenshot::Request(waiting_);
  kr::Log::Info("screenshot");
}

std::string ScreenShot::NoticeText() const {
  return notice_ && notice_->GetNode()->activeSelf() ? notice_->text : std::string();
}

// The notice is built on first use and reused after that; a new line replaces the old one and
// restarts its time.
void ScreenShot::Show(const std::string& line) {
  if (!notice_) {
    // Over every scene's interface, low in the middle where no control sits.
    kr::Node* canvasNode = GetNode()->CreateChild("ScreenShotNotice");
    canvasNode->AddComponent<kr::Canvas>()->sortingOrder = 1100;
    kr::Node* textNode = canvasNode->CreateChild("Text");
    kr::RectTransform* rect = kr::RectTransform::Of(textNode);
    rect->anchorMin = rect->anchorMax = kr::Vec2(0.5f, 0.0f);
    rect->pivot = kr::Vec2(0.5f, 0.0f);
    rect->anchoredPosition = kr::Vec2(0, 40);
    rect->sizeDelta = kr::Vec2(1200, 60);
    kr::Text* text = textNode->AddComponent<kr::Text>();
    text->fontSize = 40;
    text->alignment = kr::TextAlign::MiddleCenter;
    text->outline = true;
    text->raycastTarget = false;
    notice_ = text;
  }
  notice_->text = line;
  notice_->GetNode()->GetParent()->SetActive(true);
  notice_->GetNode()->SetActive(true);
  // Unscaled time lets the notice run out even when game time is slowed or stopped.
  noticeUntil_ = kr::Time::unscaledTime() + kNoticeSeconds;
}

KR_REGISTER(ScreenShot) { kr::RegisterClass<ScreenShot>("ScreenShot"); }
