// Fades and locks a whole UI subtree: alpha, interactable and raycast blocking, multiplied down the tree.
#pragma once
#include "platform/core/Component.h"

namespace kr {

class Node;

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The product over the enabled groups on the node and its ancestors.
  static float AlphaAt(const Node* node);
  static bool InteractableAt(const Node* node);
  static bool BlocksRaycastsAt(const Node* node);
};

}  // namespace kr
