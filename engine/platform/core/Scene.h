// A loaded scene: a name and the root nodes it owns.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Node.h"

namespace kr {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();

  const std::string& GetName() const { return name_; }
  Node* CreateNode(std::string name);
  size_t RootCount() const { return roots_.size(); }
  Node* GetRoot(size_t i) const { return roots_[i].get(); }
  // A root by name, or a path "root/child/…".
  Node* Find(std::string_view path) const;
  // The first node of that name anywhere in the scene.
  Node* FindDeep(std::string_view name) const;

 private:
  friend class Node;
  friend class SceneManager;
  friend class Engine;
  std::string name_;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace kr
