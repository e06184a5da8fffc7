// A scene-graph node: name, tag, layer, active flag, transform, children and components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kr {

class Scene;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  std::string name;
  std::string tag;
  int layer = 0;

  Scene* GetScene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);

  Node* GetParent() const { return parent_; }
  Node* GetRoot();
  size_t ChildCount() const { return children_.size(); }
  Node* GetChild(size_t i) const { return children_[i].get(); }
  std::vector<Node*> GetChildren() const;
  Node* CreateChild(std::string childName);
  void SetParent(Node* newParent, bool worldPositionStays = true);
  // A direct child by name, or a path "a/b/c" below this node.
  Node* Find(std::string_view path) const;
  // The first node of that name anywhere below this one.
  Node* FindDeep(std::string_view childName) const;

  Vec3 GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
  Quat GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
  Vec3 GetLocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) { localScale_ = s; }
  Vec3 GetLocalEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& e) { localRotation_ = QuatFromEuler(e); }

  Vec3 GetPosition() const;
  void SetPosition(const Vec3& p);
  Quat GetRotation() const;
  void SetRotation(const Quat& q);
  Vec3 GetEulerAngles() const { return EulerFromQuat(GetRotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(QuatFromEuler(e)); }
  Vec3 GetLossyScale() const;
  glm::mat4 GetLocalToWorld() const;
  glm::mat4 GetWorldToLocal() const;
  Vec3 Forward() const { return GetRotation() * Vec3(0, 0, 1); }
  Vec3 Up() const { return GetRotation() * Vec3(0, 1, 0); }
  Vec3 Right() const { return GetRotation() * Vec3(1, 0, 0); }
  // Turns by Euler degrees about the node's own axes (local) or the world axes.
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));
  Vec3 TransformPoint(const Vec3& local) const;

  // Where the node is drawn: its transform, unless something (a body between physics steps) set a
  // drawn world pose on it or a parent. Game logic reads the transform; the renderer and cameras this.
  glm::mat4 GetDrawLocalToWorld() const;
  Vec3 GetDrawPosition() const { return Vec3(GetDrawLocalToWorld()[3]); }
  void SetDrawPose(const Vec3& worldPosition, const Quat& worldRotation);
  void ClearDrawPose() { hasDrawPose_ = false; }
  bool HasDrawPose() const { return hasDrawPose_; }
  Vec3 InverseTransformPoint(const Vec3& world) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Attaches a component made elsewhere (room files create them by class name).
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components_; }

  // Frees the node, its children and components at the end of the frame.
  static void Destroy(Node* node);
  static void Destroy(Component* component);

 private:
  friend class Scene;
  friend class Engine;
  friend class SceneManager;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void SetSceneRecursive(Scene* scene);
  // Tells components of this subtree that their hierarchy activity changed.
  void NotifyActivity(bool nowActive);
  std::unique_ptr<Node> DetachFromOwner();

  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  bool activeSelf_ = true;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  bool hasDrawPose_ = false;
  Vec3 drawPosition_{0.0f};
  Quat drawRotation_{1, 0, 0, 0};
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace kr
