/*
 * Keeps the tree: a parent, or the scene for a root, owns its nodes, and a node owns its
 * components. Apart from a separate draw pose, position, rotation and scale are stored relative to
 * the parent, and world values are computed by walking up the parents on each read. Changes of
 * active state run down the subtree as callbacks through Engine. Destroy also hands over to
 * Engine, which takes the node from its owner with DetachFromOwner and frees it.
 */
#include "platform/core/Node.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace kr {

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() {
  // Children first, then components, mirroring creation.
  children_.clear();
  components_.clear();
}

bool Node::IsActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->activeSelf_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive ancestor the effective state does not change, so only the flag is stored and
  // no callback runs.
  bool parentActive = !parent_ || parent_->IsActiveInHierarchy();
  activeSelf_ = active;
  if (parentActive) NotifyActivity(active);
}

void Node::NotifyActivity(bool nowActive) {
  if (IsDestroying()) return;
  // By index, since a callback may attach components or children and so grow these vectors.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroying()) continue;
    if (nowActive) Engine::CallAwakeAndEnable(c);
    else {
      Engine::CallDisable(c);
      c->StopAllRoutines();
    }
  }
  // A child switched off itself was inactive before and stays so; its subtree is skipped.
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->NotifyActivity(nowActive);
}

Node* Node::GetRoot() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

std::vector<Node*> Node::GetChildren() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

Node* Node::CreateChild(std::string childName) {
  auto n = std::make_unique<Node>(std::move(childName));
  n->parent_ = this;
  n->scene_ = scene_;
  n->layer = layer;
  Node* raw = n.get();
  children_.push_back(std::move(n));
  return raw;
}

// Hands the caller ownership; dropping the result deletes the node. parent_ and scene_ stay as
// they were, so the caller sets them when the node lives on. Null when no owner holds it.
std::unique_ptr<Node> Node::DetachFromOwner() {
  std::vector<std::unique_ptr<Node>>* owner = nullptr;
  if (parent_) owner = &parent_->children_;
  else if (scene_) owner = &scene_->roots_;
  if (!owner) return nullptr;
  for (auto it = owner->begin(); it != owner->end(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<Node> self = std::move(*it);
      owner->erase(it);
      return self;
    }
  }
  return nullptr;
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Node* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose is read before relinking, because these getters go through parent_.
  Vec3 worldPos = GetPosition();
  Quat worldRot = GetRotation();
  Vec3 worldScale = GetLossyScale();
  bool wasActive = IsActiveInHierarchy();
  Scene* targetScene = newParent ? newParent->scene_ : scene_;
  std::unique_ptr<Node> self = DetachFromOwner();
  assert(self);
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(std::move(self));
  else targetScene->roots_.push_back(std::move(self));
  SetSceneRecursive(targetScene);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = newParent ? newParent->GetLossyScale() : Vec3(1.0f);
    // Per axis: a world scale of 2 under a parent scaled 4 becomes a local 0.5.
    localScale_ = worldScale / ps;
  }
  bool nowActive = IsActiveInHierarchy();
  if (wasActive != nowActive && activeSelf_) NotifyActivity(nowActive);
}

Node* Node::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& c : children_) {
    if (c->name == head) {
      if (slash == std::string_view::npos) return c.get();
      // Siblings may share a name: for "a/b", an "a" without a "b" is passed over and the next "a"
      // tried.
      if (Node* n = c->Find(path.substr(slash + 1))) return n;
    }
  }
  return nullptr;
}

Node* Node::FindDeep(std::string_view childName) const {
  // Direct children win over deeper ones; after that the first child's whole subtree is searched
  // before the second's.
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  for (auto& c : children_)
    if (Node* n = c->FindDeep(childName)) return n;
  return nullptr;
}

glm::mat4 Node::GetLocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->GetLocalToWorld() * local : local;
}

glm::mat4 Node::GetDrawLocalToWorld() const {
  glm::mat4 scale = glm::scale(glm::mat4(1.0f), localScale_);
  // A draw pose is already in world space and replaces the chain of parents, their scale included;
  // only the node's own scale is applied. Children without one follow it.
  if (hasDrawPose_) return glm::translate(glm::mat4(1.0f), drawPosition_) * glm::mat4_cast(drawRotation_) * scale;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * scale;
  return parent_ ? parent_->GetDrawLocalToWorld() * local : local;
}

void Node::SetDrawPose(const Vec3& worldPosition, const Quat& worldRotation) {
  drawPosition_ = worldPosition;
  drawRotation_ = glm::normalize(worldRotation);
  hasDrawPose_ = true;
}

glm::mat4 Node::GetWorldToLocal() const { return glm::inverse(GetLocalToWorld()); }

Vec3 Node::GetPosition() const {
  return parent_ ? Vec3(parent_->GetLocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Node::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? Vec3(parent_->GetWorldToLocal() * glm::vec4(p, 1.0f)) : p;
}

Quat Node::GetRotation() const { return parent_ ? parent_->GetRotation() * localRotation_ : localRotation_; }

void Node::SetRotation(const Quat& q) {
  // Takes the parent's rotation out: a parent turned 90 degrees about y and a wanted 120 store 30.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->GetRotation()) * q : q);
}

Vec3 Node::GetLossyScale() const { return parent_ ? parent_->GetLossyScale() * localScale_ : localScale_; }

void Node::Rotate(const Vec3& e, bool worldSpace) {
  Quat r = QuatFromEuler(e);
  // Multiplying on the left turns about the world axes, on the right about the node's own.
  if (worldSpace) SetRotation(r * GetRotation());
  else localRotation_ = glm::normalize(localRotation_ * r);
}

void Node::LookAt(const Vec3& worldPoint, const Vec3& up) { SetRotation(LookRotation(worldPoint - GetPosition(), up)); }

Vec3 Node::TransformPoint(const Vec3& local) const { return Vec3(GetLocalToWorld() * glm::vec4(local, 1.0f)); }
Vec3 Node::InverseTransformPoint(const Vec3& world) const {
  return Vec3(GetWorldToLocal() * glm::vec4(world, 1.0f));
}

Component* Node::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  // Awake may run inside this call, so node_ and ownership are set first.
  Engine::Get().OnComponentAttached(raw);
  return raw;
}

void Node::Destroy(Node* node) {
  if (node) Engine::Get().MarkDestroyed(node);
}
void Node::Destroy(Component* component) {
  if (component) Engine::Get().MarkDestroyed(component);
}

}  // namespace kr
