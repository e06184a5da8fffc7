// What the house advert network shows for this game: its own courses, then made-up house products.
#pragma once
#include <vector>

#include "platform/ads/HouseAdNetwork.h"

namespace HouseAdverts {
std::vector<kr::HouseAdContent> Contents();
}
