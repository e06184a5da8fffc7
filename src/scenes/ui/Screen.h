// A built screen: its canvases and the nodes and components its file named with "ref", for the code
// that wires it to the game.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace screen {

class Screen {
 public:
  struct Named {
    kr::Node* node = nullptr;
    kr::Component* component = nullptr;  // null when the ref names the element itself
  };

  const std::string& File() const { return file_; }
  const std::vector<kr::Node*>& Canvases() const { return canvases_; }

  // The one node of that ref (an element's, or the node of a named component); null with an error otherwise.
  kr::Node* Node(const std::string& ref) const;
  // The component of that ref, or the T on the element of that ref; null with an error otherwise.
  template <class T>
  T* Get(const std::string& ref) const {
    const Named* n = One(ref);
    if (!n) return nullptr;
    T* t = n->component ? dynamic_cast<T*>(n->component) : n->node->GetComponent<T>();
    if (!t) Complain(ref, "is not the kind of component the code expects");
    return t;
  }
  // Every node of that ref in file order (a ref may name a row of like elements).
  std::vector<kr::Node*> Nodes(const std::string& ref) const;

  // For the builder.
  void SetFile(std::string file) { file_ = std::move(file); }
  void AddCanvas(kr::Node* canvas) { canvases_.push_back(canvas); }
  void Name(const std::string& ref, kr::Node* node, kr::Component* component = nullptr);

 private:
  const Named* One(const std::string& ref) const;
  void Complain(const std::string& ref, const std::string& what) const;

  std::string file_;
  std::vector<kr::Node*> canvases_;
  std::map<std::string, std::vector<Named>> named_;
};

}  // namespace screen
