// Reads and writes scenario expressions through the reflection registry, the prefs and the log.
#pragma once
#include "platform/app/Expression.h"
#include "platform/core/Value.h"

namespace kr {

class LogRecorder;
struct ClassInfo;
struct FieldInfo;
class Object;

// A path starts at a static class (a registered class that is not a component) or at the first
// live component of a class (Registry::FindInstance). A component's own fields come first; then
// `enabled`, `node`, and the reflected fields of the node it sits on (position, active, name…).
// A reference read on the way is followed to the component or node it points at.
//
// Errors throw ScenarioError: Malformed for what no run of the game could fix (unknown names,
// wrong arguments), Unavailable for what the game may still change (nothing live, a null
// reference, an index past the end), so `until` keeps waiting on those.
class ExpressionEvaluator {
 public:
  explicit ExpressionEvaluator(const LogRecorder* log = nullptr) : log_(log) {}

  Value Evaluate(const Expression& e) const;
  void Assign(const Expression& e, const Value& value) const;
  // What can be told before the game runs: the class exists and can start a path, and its first
  // member is a field or an operation with that many arguments.
  void Check(const Expression& e) const;

  // A class that starts a path without an instance: registered, not a component, not an object.
  static bool IsStaticClass(const ClassInfo& cls);

 private:
  struct Target {
    const ClassInfo* cls = nullptr;  // null for an unregistered component
    void* self = nullptr;            // what the class's fields and operations take; null when static
    Object* object = nullptr;
    std::string text;                // the expression so far, for messages
  };
  struct FieldRef {
    const FieldInfo* field = nullptr;
    void* self = nullptr;
  };

  Target Root(const Expression& e, bool needInstance) const;
  static Target TargetOf(Object* object, const std::string& text);
  static FieldRef FindField(const Target& t, const std::string& name);
  static Value Invoke(const Target& t, const struct PathStep& step);
  static void CheckCall(const ClassInfo& cls, const PathStep& step);
  Value Special(const Expression& e) const;

  const LogRecorder* log_;
};

}  // namespace kr
