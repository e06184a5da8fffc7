// Calls into panels, dialogs and props that a hole may or may not have, by their registered names.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Value.h"

// A hole without one of these objects, or a build without its class, skips the call quietly. A target
// that is there but does not answer to the call (no such operation or field, other arguments) is a fault:
// it is logged as an error, once for each class and member, and the call does nothing.
class SceneCall {
 public:
  static kr::Value Invoke(kr::Object* target, const std::string& op, const std::vector<kr::Value>& args = {});
  static bool SetField(kr::Object* target, const std::string& field, const kr::Value& value);
  // The first component of the registered class `className` on `node`, or null.
  static kr::Component* Find(const kr::Node* node, const std::string& className);
  // Every component of `className` in the subtree of `root` whose node is active.
  static std::vector<kr::Component*> FindAllActive(const kr::Node* root, const std::string& className);
};
