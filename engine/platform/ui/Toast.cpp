/*
 * Shows one message box at a time and fades it out. Show reuses the live toast or has Make build
 * its nodes, then Present fills in the text and restarts the clock. Update works out the fade from
 * that clock and at the end clears the message and hides the box, which stays in place for the
 * next Show.
 */
#include "platform/ui/Toast.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace kr {

namespace {
Ref<Toast> gLive;
constexpr float kMinWidth = 480.0f, kMaxWidth = 1700.0f, kPadding = 56.0f;
}  // namespace

void Toast::Show(const std::string& text) {
  Log::Info("Toast: " + text);
  Toast* toast = gLive ? gLive.Get() : Make();
  toast->Present(text);
}

std::string Toast::Current() { return gLive ? gLive->message : std::string(); }

// Builds a canvas node with a box and a text inside it, then hands both to the Toast component and
// records it in gLive.
Toast* Toast::Make() {
  Node* root = SceneManager::Get().GetPersistentScene().CreateNode("Toast");
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  Node* boxNode = root->CreateChild("Box");
  RectTransform* rt = RectTransform::Of(boxNode);
  rt->anchorMin = rt->anchorMax = Vec2(0.5f, 0.0f);
  rt->pivot = Vec2(0.5f, 0.0f);
  rt->anchoredPosition = Vec2(0.0f, 340.0f);  // over the middle of the screen, clear of corner buttons
  rt->sizeDelta = Vec2(900.0f, 100.0f);
  auto* box = boxNode->AddComponent<UiImage>();
  box->shape = ImageShape::RoundedRect;
  box->cornerRadius = 50.0f;
  box->color = Color(0.08f, 0.09f, 0.12f, 0.88f);
  box->raycastTarget = false;  // a message never takes a tap meant for the game
  Node* textNode = boxNode->CreateChild("Text");
  RectTransform::Of(textNode)->Stretch();
  auto* text = textNode->AddComponent<Text>();
  text->fontSize = 38.0f;
  text->alignment = TextAlign::MiddleCenter;
  // One line only, to agree with PreferredWidth, which Present uses to size the box.
  text->wrap = false;
  text->raycastTarget = false;
  auto* toast = root->AddComponent<Toast>();
  toast->box_ = box;
  toast->text_ = text;
  gLive = Ref<Toast>(toast);
  return toast;
}

void Toast::Present(const std::string& text) {
  message = text;
  shownAt_ = Time::unscaledTime();
  if (!box_ || !text_) return;
  text_->text = text;
  // The previous message may have faded both alphas to 0, so they are restored here.
  text_->color.a = 1.0f;
  box_->color.a = 0.88f;
  float width = std::clamp(text_->PreferredWidth() + 2 * kPadding, kMinWidth, kMaxWidth);
  RectTransform::Of(box_->GetNode())->sizeDelta.x = width;
  box_->GetNode()->SetActive(true);
}

void Toast::Update() {
  if (message.empty() || !box_ || !text_) return;
  // Unscaled, so a paused game still lets the message go.
  float age = Time::unscaledTime() - shownAt_;
  // Stays at 1 up to age 3.0, is 0.5 at 3.2 and reaches 0 at 3.4.
  float fade = std::clamp((kShowSeconds + kFadeSeconds - age) / kFadeSeconds, 0.0f, 1.0f);
  text_->color.a = fade;
  box_->color.a = 0.88f * fade;
  if (fade <= 0.0f) {
    // An empty message makes later updates return at once and Current report nothing.
    message.clear();
    box_->GetNode()->SetActive(false);
  }
}

}  // namespace kr

KR_REGISTER(Toast) {
  kr::RegisterClass<kr::Toast>("Toast").Property<std::string>(
      "message", [](kr::Toast& t) { return t.message; }, nullptr);
}
