/*
 * Maps each ref to the entries registered under it and logs an error when a lookup fails. Node and
 * Get go through One, which insists on a single entry; Nodes accepts one or more.
 */
#include "scenes/ui/Screen.h"

#include "platform/core/Log.h"

namespace screen {

void Screen::Name(const std::string& ref, kr::Node* node, kr::Component* component) {
  // Skipping empty refs keeps unnamed elements from piling up under one key.
  if (!ref.empty()) named_[ref].push_back({node, component});
}

const Screen::Named* Screen::One(const std::string& ref) const {
  auto it = named_.find(ref);
  if (it == named_.end()) {
    Complain(ref, "names nothing on this screen");
    return nullptr;
  }
  if (it->second.size() != 1) {
    Complain(ref, "names " + std::to_string(it->second.size()) + " elements where the code expects one");
    return nullptr;
  }
  // Points into the stored vector, so a later Name for the same ref may invalidate it.
  return &it->second.front();
}

kr::Node* Screen::Node(const std::string& ref) const {
  const Named* n = One(ref);
  return n ? n->node : nullptr;
}

std::vector<kr::Node*> Screen::Nodes(const std::string& ref) const {
  std::vector<kr::Node*> out;
  auto it = named_.find(ref);
  if (it == named_.end()) {
    Complain(ref, "names nothing on this screen");
    return out;
  }
  for (const Named& n : it->second) out.push_back(n.node);
  return out;
}

void Screen::Complain(const std::string& ref, const std::string& what) const {
  kr::Log::Error(file_ + ": the ref \"" + ref + "\" " + what);
}

}  // namespace screen
