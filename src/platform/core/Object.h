// Base of everything a scene owns, and the weak reference that other code holds to it.
#pragma once
#include <memory>

namespace kr {

// Shared between an object and every Ref to it; flips to false when the object is freed.
struct Life {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Life>& GetLife() const { return life_; }
  bool IsDestroying() const { return destroying_; }
  // Internal to the engine: set when a destroy was asked for; freed at the end of the frame.
  void MarkDestroying() { destroying_ = true; }

 private:
  std::shared_ptr<Life> life_;
  bool destroying_ = false;
  friend class Engine;
  friend class Node;
};

// A weak reference: its alive test fails once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->GetLife() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& o) : ptr_(o.Get()), life_(o.Get() ? o.Get()->GetLife() : nullptr) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  bool Alive() const { return Get() != nullptr; }
  explicit operator bool() const { return Alive(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace kr
