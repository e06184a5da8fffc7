// The banner at the start of a championship hole: which hole, its par, the best score and the coins there.
// It runs each time it is shown and hides itself about two seconds later; showing it for hole 1 starts a
// fresh championship. While its object is active, a tap does not skip the opening flight.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace kr {
class Text;
class UiImage;
}  // namespace kr

class ChampionshipInfo : public kr::Component {
 public:
  kr::Ref<kr::Text> holeText;
  kr::Ref<kr::Text> holeScoreText;
  kr::Ref<kr::UiImage> coinOne;
  kr::Ref<kr::UiImage> coinTwo;

  void OnEnable() override;

 private:
  kr::Routine Show();

  std::string holeFormat = "Hole {0}";
  std::string scoreFormat = "Par : {0}\nBest Score : {1}";
};
