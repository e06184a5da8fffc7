/*
 * Reaches objects by registered names through the registry's ClassInfo. Invoke and SetField look
 * up the target's class, let Mismatch check the member, then cast the object and make the call or
 * write. Find and FindAllActive go from a class name to live components instead. Faults met on the
 * way end in ReportOnce, whose record is shared by all callers.
 */
#include "hole/SceneCall.h"

#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace {

// A fault at every frame would flood the log; its first report says all.
void ReportOnce(const std::string& className, const std::string& member, const std::string& what) {
  static std::set<std::pair<std::string, std::string>> reported;
  // The message is not part of the key: after a wrong argument count is logged, a bad argument
  // type for the same member stays silent.
  if (!reported.insert({className, member}).second) return;
  kr::Log::Error("SceneCall: " + className + "." + member + " " + what);
}

// Why `cls` does not answer to `member` with `args` arguments; "" when it does.
std::string Mismatch(const kr::ClassInfo& cls, const std::string& member, size_t args, bool isField) {
  // For a field the argument count is ignored; what matters is that it exists and has a setter.
  if (isField) {
    const kr::FieldInfo* info = cls.FindField(member);
    if (!info) return "does not exist; nothing is written";
    return info->set ? "" : "cannot be written";
  }
  const kr::OpInfo* info = cls.FindOp(member);
  if (!info) return "does not exist; the call is skipped";
  if (info->arity != args)
    return "takes " + std::to_string(info->arity) + " arguments, not " + std::to_string(args) + "; the call is skipped";
  return "";
}

const kr::ClassInfo* ClassOfTarget(kr::Object* target, const std::string& member) {
  const kr::ClassInfo* cls = kr::Registry::Get().ClassOf(target);
  if (!cls) ReportOnce("(unregistered class)", member, "cannot be reached by name");
  return cls;
}

// Depth first, a node's own components before its children's. An inactive node ends the descent,
// as nothing below it can be active in the hierarchy.
void Collect(const kr::Node* node, const kr::ClassInfo& cls, std::vector<kr::Component*>& out) {
  if (!node->IsActiveInHierarchy()) return;
  for (auto& c : node->GetComponents())
    if (!c->IsDestroying() && cls.cast(c.get())) out.push_back(c.get());
  for (size_t i = 0; i < node->ChildCount(); ++i) Collect(node->GetChild(i), cls, out);
}

}  // namespace

kr::Value SceneCall::Invoke(kr::Object* target, const std::string& op, const std::vector<kr::Value>& args) {
  if (!target) return kr::Value::None();
  const kr::ClassInfo* cls = ClassOfTarget(target, op);
  if (!cls) return kr::Value::None();
  // This check has to come first: the FindOp result below is dereferenced without a null test.
  if (std::string why = Mismatch(*cls, op, args.size(), false); !why.empty()) {
    ReportOnce(cls->name, op, why);
    return kr::Value::None();
  }
  std::string error;
  kr::Value result = cls->FindOp(op)->invoke(cls->cast(target), args, error);
  // The count is right by now, so an error here comes from the invocation itself; result is still
  // returned.
  if (!error.empty()) ReportOnce(cls->name, op, "was called with wrong arguments: " + error);
  return result;
}

bool SceneCall::SetField(kr::Object* target, const std::string& field, const kr::Value& value) {
  if (!target) return false;
  const kr::ClassInfo* cls = ClassOfTarget(target, field);
  if (!cls) return false;
  if (std::string why = Mismatch(*cls, field, 1, true); !why.empty()) {
    ReportOnce(cls->name, field, why);
    return false;
  }
  std::string error;
  if (cls->FindField(field)->set(cls->cast(target), value, error)) return true;
  ReportOnce(cls->name, field, "cannot take " + value.ToString() + ": " + error);
  return false;
}

kr::Component* SceneCall::Find(const kr::Node* node, const std::string& className) {
  const kr::ClassInfo* cls = node ? kr::Registry::Get().FindClass(className) : nullptr;
  // An unknown class name gives null without a log entry, as does a class registered without a
  // cast, which components could not be tested against.
  if (!cls || !cls->cast) return nullptr;
  for (auto& c : node->GetComponents())
    if (!c->IsDestroying() && cls->cast(c.get())) return c.get();
  return nullptr;
}

std::vector<kr::Component*> SceneCall::FindAllActive(const kr::Node* root, const std::string& className) {
  std::vector<kr::Component*> out;
  const kr::ClassInfo* cls = root ? kr::Registry::Get().FindClass(className) : nullptr;
  if (cls && cls->cast) Collect(root, *cls, out);
  return out;
}
