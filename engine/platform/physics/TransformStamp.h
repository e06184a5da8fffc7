// Remembers a node's local transforms up its parent chain, so "has it moved?" costs a few compares.
#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace kr {

class Node;

class TransformStamp {
 public:
  // True when the node, its parents and their local transforms are as recorded.
  bool Matches(const Node* node) const;
  void Record(const Node* node);
  void Clear() { levels_.clear(); }

 private:
  struct Level {
    const Node* node;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  std::vector<Level> levels_;
};

}  // namespace kr
