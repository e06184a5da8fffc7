#include "hole/SceneCall.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

kr::Value SceneCall::Invoke(kr::Object* target, const std::string& op, const std::vector<kr::Value>& args) {
  if (!target) return kr::Value::None();
  const kr::ClassInfo* cls = kr::Registry::Get().ClassOf(target);
  const kr::OpInfo* info = cls ? cls->FindOp(op) : nullptr;
  if (!info || info->arity != args.size()) return kr::Value::None();
  std::string error;
  kr::Value result = info->invoke(cls->cast(target), args, error);
  if (!error.empty()) kr::Log::Warning(cls->name + "." + op + ": " + error);
  return result;
}

kr::Component* SceneCall::Find(const kr::Node* node, const std::string& className) {
  const kr::ClassInfo* cls = node ? kr::Registry::Get().FindClass(className) : nullptr;
  if (!cls || !cls->cast) return nullptr;
  for (auto& c : node->GetComponents())
    if (!c->IsDestroying() && cls->cast(c.get())) return c.get();
  return nullptr;
}

bool SceneCall::SetField(kr::Object* target, const std::string& field, const kr::Value& value) {
  if (!target) return false;
  const kr::ClassInfo* cls = kr::Registry::Get().ClassOf(target);
  const kr::FieldInfo* info = cls ? cls->FindField(field) : nullptr;
  if (!info || !info->set) return false;
  std::string error;
  return info->set(cls->cast(target), value, error);
}

static void Collect(const kr::Node* node, const kr::ClassInfo& cls, std::vector<kr::Component*>& out) {
  if (!node->IsActiveInHierarchy()) return;
  for (auto& c : node->GetComponents())
    if (!c->IsDestroying() && cls.cast(c.get())) out.push_back(c.get());
  for (size_t i = 0; i < node->ChildCount(); ++i) Collect(node->GetChild(i), cls, out);
}

std::vector<kr::Component*> SceneCall::FindAllActive(const kr::Node* root, const std::string& className) {
  std::vector<kr::Component*> out;
  const kr::ClassInfo* cls = root ? kr::Registry::Get().FindClass(className) : nullptr;
  if (cls && cls->cast) Collect(root, *cls, out);
  return out;
}
