// Decides once whether debug mode is on and publishes it in GlobalDatas.debugOn for every DebugSwitch.
#pragma once
#include "platform/core/Component.h"

class DebugSwitchParent : public kr::Component {
 public:
  bool debugOn = true;  // the scene sets it (from the settings and --debug)

  void Start() override;
};
