// Marks a component that takes pointer events; the router sends them to the nearest node that has one.
#pragma once
#include "platform/ui/PointerEventData.h"

namespace kr {

// Derive a component from it as well: `class Meter : public kr::Component, public kr::PointerHandler`.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
};

}  // namespace kr
