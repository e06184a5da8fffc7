/*
 * Copies the local transforms from a node up to its root and later compares them exactly.
 */
#include "platform/physics/TransformStamp.h"

#include "platform/core/Node.h"

namespace kr {

bool TransformStamp::Matches(const Node* node) const {
  size_t i = 0;
  for (const Node* n = node; n; n = n->GetParent(), ++i) {
    if (i >= levels_.size()) return false;
    const Level& l = levels_[i];
    if (l.node != n || l.position != n->GetLocalPosition() || l.rotation != n->GetLocalRotation() ||
        l.scale != n->GetLocalScale())
      return false;
  }
  // A chain shorter than recorded counts as changed. After Clear, no node matches until Record
  // runs.
  return i == levels_.size();
}

void TransformStamp::Record(const Node* node) {
  levels_.clear();
  for (const Node* n = node; n; n = n->GetParent())
    levels_.push_back(Level{n, n->GetLocalPosition(), n->GetLocalRotation(), n->GetLocalScale()});
}

}  // namespace kr
