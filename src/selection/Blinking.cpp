/*
 * Looks each hint up afresh every second, so one that is gone is skipped while the rest keep
 * blinking.
 */
#include "selection/Blinking.h"

#include "platform/core/Node.h"

kr::Routine BlinkHints(std::vector<kr::Ref<kr::Text>> hints) {
  while (true) {
    co_await kr::WaitSeconds(1.0f);
    for (auto& h : hints) {
      kr::Text* t = h.Get();
      if (!t) continue;
      if (t->IsEnabled())
        t->SetEnabled(false);
      else if (t->GetNode()->activeSelf())
        t->SetEnabled(true);
    }
  }
}
