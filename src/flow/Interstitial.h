// The scene between holes: the interstitial advert unless adverts are removed, then on to the next hole
// or back to a select screen.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"
#include "services/MobileAdsManager.h"

class Interstitial : public kr::Component {
 public:
  bool isClosed = false;

  void Start() override;
  kr::Routine Progress();

  // The scene to go to, from the mode, course and hole in GlobalDatas.
  static std::string NextScene();
  // Unscaled seconds the wait may last with no advert report before the scene goes on anyway.
  static float TimeLimit();
  // The callback for the advert manager's report slot. It holds the scene weakly: the manager keeps
  // its last callback after the scene has gone, and a late report must find nothing to touch.
  static std::function<void(MobileAdsManager::Result)> Report(kr::Ref<Interstitial> self);

 private:
  // Asks the manager for the advert; false when there is no manager to ask.
  bool WatchAdvert();
};
