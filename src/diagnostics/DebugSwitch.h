// An object only testers see: shown at its start when debug mode is on, hidden otherwise.
#pragma once
#include "platform/core/Component.h"

class DebugSwitch : public kr::Component {
 public:
  void Start() override;
};
