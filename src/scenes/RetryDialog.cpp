/*
 * Loads the dialog's screen, puts a RetryController on the canvas node, fills its fields and
 * routes four buttons to it. The caller gets a pointer to a component owned by the scene's node,
 * not an object to delete.
 */
#include "scenes/RetryDialog.h"

#include "dialogs/RetryController.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "scenes/ui/ScreenLoader.h"

namespace {

const std::vector<std::string> kRefs = {
    "canvas",      "windowCGroup",    "diagetCGroup",     "windowTitle",     "diaImage",       "diaCountText",
    "diaArrowImage", "diaUpedImage",  "diaUpedText",      "diaGetImage",     "diaGetCountText", "diaGetArrowImage",
    "diaGetUpedImage", "diaGetUpedText", "retryYes",      "retryNo",         "diaGetYes",      "diaGetNo"};

// Leaves out the listener if the name gives no button. The handler copies both the ref and f, as
// it runs long after Build has returned, and tests the ref on each click.
template <class F>
void OnClick(const screen::Screen& s, const std::string& ref, kr::Ref<RetryController> dialog, F f) {
  if (kr::Button* b = s.Get<kr::Button>(ref))
    b->onClick.AddListener([dialog, f] {
      if (dialog) f(*dialog.Get());
    });
}

}  // namespace

RetryController* RetryDialog::Build(kr::Scene& scene, std::string& error) {
  screen::Screen s;
  // Returns before any component is added, so a failure leaves no half-wired controller.
  if (!screen::BuildScreen(scene, "RetryDialog", kRefs, s, error)) return nullptr;
  kr::Canvas* canvas = s.Get<kr::Canvas>("canvas");
  // The controller shares the canvas's node, so switching that one node on or off covers the whole
  // dialog.
  kr::Node* root = canvas->GetNode();
  auto* d = root->AddComponent<RetryController>();
  d->canvas = canvas;
  d->windowCGroup = s.Get<kr::CanvasGroup>("windowCGroup");
  d->diagetCGroup = s.Get<kr::CanvasGroup>("diagetCGroup");
  d->windowTitle = s.Get<kr::Text>("windowTitle");
  d->diaImage = s.Get<kr::UiImage>("diaImage");
  d->diaCountText = s.Get<kr::Text>("diaCountText");
  d->diaArrowImage = s.Get<kr::UiImage>("diaArrowImage");
  d->diaUpedImage = s.Get<kr::UiImage>("diaUpedImage");
  d->diaUpedText = s.Get<kr::Text>("diaUpedText");
  d->diaGetImage = s.Get<kr::UiImage>("diaGetImage");
  d->diaGetCountText = s.Get<kr::Text>("diaGetCountText");
  d->diaGetArrowImage = s.Get<kr::UiImage>("diaGetArrowImage");
  d->diaGetUpedImage = s.Get<kr::UiImage>("diaGetUpedImage");
  d->diaGetUpedText = s.Get<kr::Text>("diaGetUpedText");
  kr::Ref<RetryController> ref(d);
  OnClick(s, "retryYes", ref, [](RetryController& r) { r.OnRetryYes(); });
  OnClick(s, "retryNo", ref, [](RetryController& r) { r.OnRetryNo(); });
  // Both answers of the second window go to one method, told apart by the flag: true for yes,
  // false for no.
  OnClick(s, "diaGetYes", ref, [](RetryController& r) { r.OnDiaGetYes(true); });
  OnClick(s, "diaGetNo", ref, [](RetryController& r) { r.OnDiaGetYes(false); });
  // Done last, once the fields and handlers are in place.
  root->SetActive(false);
  return d;
}
