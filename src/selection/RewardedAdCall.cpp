/*
 * Looks the advert manager up by class name, asks it to show an advert if one is found, and
 * reports Earned then Closed before returning in either case.
 */
#include "selection/RewardedAdCall.h"

#include "hole/SceneCall.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace RewardedAdCall {

void Watch(const std::function<void(int)>& fix) {
  const kr::ClassInfo* cls = kr::Registry::Get().FindClass("MobileAdsManager");
  kr::Component* manager = cls ? kr::Registry::Get().FindInstance(*cls) : nullptr;
  if (!manager) {
    kr::Log::Info("CourseSelectController: no advert manager; the rewarded advert counts as failed to show");
  } else {
    SceneCall::Invoke(manager, "WatchRewardedAd");
    // A callback cannot pass through the registry's values.
    kr::Log::Warning("CourseSelectController: MobileAdsManager.Fix cannot be set by name; "
                     "the rewarded advert counts as failed to show");
  }
  // `fix` must hold a callable: calling an empty std::function throws std::bad_function_call.
  fix(Earned);
  fix(Closed);
}

}  // namespace RewardedAdCall
