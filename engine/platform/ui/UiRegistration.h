// Shared pieces of the UI classes' reflection blocks.
#pragma once
#include "platform/core/Registry.h"

namespace kr {

// Scenarios switch UI components on and off by the name `enabled`.
template <class T>
ClassBuilder<T> WithEnabled(ClassBuilder<T> builder) {
  builder.template Property<bool>(
      "enabled", [](T& c) { return c.IsEnabled(); }, [](T& c, const bool& v) { c.SetEnabled(v); });
  return builder;
}

}  // namespace kr
