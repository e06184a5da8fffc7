// Calls into panels, dialogs and props that a hole may or may not have, by their registered names.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Value.h"

// The hole talks to the hole-end panel, the dialogs and the room props through their names in the
// registry, so a hole without one of them (or a build without the class) simply skips the call.
class SceneCall {
 public:
  // Runs `op` on `target` if it is alive and its class has that operation; returns its result.
  static kr::Value Invoke(kr::Object* target, const std::string& op, const std::vector<kr::Value>& args = {});
  // The first component of the registered class `className` on `node`, or null.
  static kr::Component* Find(const kr::Node* node, const std::string& className);
  static bool SetField(kr::Object* target, const std::string& field, const kr::Value& value);
  // Every component of `className` in the subtree of `root` whose node is active.
  static std::vector<kr::Component*> FindAllActive(const kr::Node* root, const std::string& className);
};
