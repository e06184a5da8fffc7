// Builds the hole's retry and reset dialog from its screen file and wires it to a RetryController.
#pragma once
#include <string>

#include "platform/core/Scene.h"

class RetryController;

class RetryDialog {
 public:
  // Null with `error` set when the screen file cannot be built; the dialog starts hidden.
  static RetryController* Build(kr::Scene& scene, std::string& error);
};
