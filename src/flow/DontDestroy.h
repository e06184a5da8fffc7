// The persistent root's start-up: frame rate, stored graphics quality, survival across loads, then the title.
#pragma once
#include "platform/core/Component.h"

class DontDestroy : public kr::Component {
 public:
  void Start() override;
};
