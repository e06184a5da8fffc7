/*
 * Owns a scene's root nodes and finds nodes by name or slash-separated path.
 */
#include "platform/core/Scene.h"

namespace kr {

Scene::~Scene() { roots_.clear(); }

Node* Scene::CreateNode(std::string name) {
  auto n = std::make_unique<Node>(std::move(name));
  n->scene_ = this;
  Node* raw = n.get();
  roots_.push_back(std::move(n));
  return raw;
}

Node* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name == head) {
      if (slash == std::string_view::npos) return r.get();
      // Root names need not be unique, so a failed descent tries the next match: "a/b" still
      // resolves when only the second root named "a" holds a "b".
      if (Node* n = r->Find(path.substr(slash + 1))) return n;
    }
  }
  return nullptr;
}

Node* Scene::FindDeep(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name == name) return r.get();
  for (auto& r : roots_)
    if (Node* n = r->FindDeep(name)) return n;
  return nullptr;
}

}  // namespace kr
