/*
 * Builds a new list at each call, with the game's three courses ahead of the platform's default
 * contents.
 */
#include "services/HouseAdverts.h"

namespace HouseAdverts {

std::vector<kr::HouseAdContent> Contents() {
  // Par 36, par 12 and 70 coins are plain text, not read from course data, so they need changing
  // by hand.
  std::vector<kr::HouseAdContent> list = {
      {"My Home", "Nine holes round a real house: putt past the sofa and under the table.", "Kestrune",
       kr::Color(0.2f, 0.45f, 0.3f, 1), kr::Color(1.0f, 0.9f, 0.3f, 1)},
      {"Daddy's house", "Nine more rooms of a bigger house: par 36, for the steady hand.", "Kestrune",
       kr::Color(0.22f, 0.3f, 0.55f, 1), kr::Color(0.56f, 0.96f, 1.0f, 1)},
      {"Luxury Home", "One grand hole, par 12. Collect 70 coins to open its doors.", "Kestrune",
       kr::Color(0.45f, 0.3f, 0.15f, 1), kr::Color(1.0f, 0.82f, 0.4f, 1)},
  };
  for (kr::HouseAdContent& c : kr::HouseAdNetwork::DefaultContents()) list.push_back(c);
  return list;
}

}  // namespace HouseAdverts
