// A full-screen house advert on screen: the product's card, its countdown and the close button.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kr {

class Button;
class Text;
class UiImage;

class HouseAdCard : public Component {
 public:
  bool rewarded = false;
  float secondsShown = 0;
  bool closeShown = false;  // the close button is up
  bool earned = false;      // a rewarded advert has run its length

  // Builds the card on the persistent scene; the card destroys itself when closed.
  static HouseAdCard* Open(std::weak_ptr<HouseCardOwner> owner, bool rewarded, const std::string& unitId,
                           const HouseAdContent& content, const AdvertNetworkSettings& behaviour);

  // What the close button does; false (and nothing happens) before the button is up.
  bool Close();

  void Update() override;

 private:
  void Refresh();

  std::weak_ptr<HouseCardOwner> owner_;
  AdvertNetworkSettings behaviour_;
  float viewerClosesAt_ = -1;  // the simulated viewer's moment; negative: nobody simulated
  bool closed_ = false;
  Ref<Text> countdown_;
  Ref<Node> closeButton_;
  Ref<UiImage> progress_;
};

}  // namespace kr
