// The store's in-app review, asked for from the title: one manager at a time, found or made on demand.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

class StoreReviewManager : public kr::Component {
 public:
  static kr::Ref<StoreReviewManager> instance;

  // The cached manager; else the first in the loaded scenes; else a new one in the active scene.
  // Null, with the error logged, only when there is no scene to put one in.
  static StoreReviewManager* Instance();

  void RequestReview();
  // Requests a review flow and, when the service grants it, launches it; errors end it quietly.
  kr::Routine RequestReviewAndroid();

  void OnDestroy() override;
};
