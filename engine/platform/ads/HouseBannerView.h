// The house network's banner: a strip of the screen's width drawn by the game at the bottom or top.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/core/Object.h"

namespace kr {

class Node;

class HouseBannerView : public BannerView, public std::enable_shared_from_this<HouseBannerView> {
 public:
  HouseBannerView(std::string unitId, AdSize size, AdPosition position);
  ~HouseBannerView() override;

  void Load() override;
  void Show() override;
  void Hide() override;
  bool IsLoaded() const override { return loaded_; }
  bool IsShown() const override;
  const std::string& UnitId() const override { return unitId_; }

 private:
  void Answer(int load, int outcome);
  void BuildStrip();

  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool loading_ = false;
  bool loaded_ = false;
  bool wantShown_ = false;
  int loads_ = 0;
  Ref<Node> strip_;
};

}  // namespace kr
