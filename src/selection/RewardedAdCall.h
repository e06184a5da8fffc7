// The rewarded advert of the diamond offer, asked of the advert manager by its registered name until
// the manager's class is part of the game; then this becomes a typed call on MobileAdsManager::In.
#pragma once
#include <functional>

namespace RewardedAdCall {

enum Result { Earned = 0, Closed = 1 };

// Shows a rewarded advert; `fix` gets Earned when the reward is due and Closed last. With no manager,
// or one whose callback slot cannot be reached by name, the log says so and the advert counts as one
// that failed to show: Earned, then Closed.
void Watch(const std::function<void(int result)>& fix);

}  // namespace RewardedAdCall
