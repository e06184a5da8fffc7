// Base of everything a scene owns, and the weak reference that other code holds to it.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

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

// Thrown when code goes through a Ref whose object is gone (or that was never set). Callers that
// run operations for outside input (the scenario runner) allow it and report it; anywhere else it
// is a bug, and debug and sanitizer builds stop at the assert before it is thrown.
class DeadReference : public std::logic_error {
 public:
  explicit DeadReference(const std::string& typeName)
      : std::logic_error("a dead or null reference to " + typeName + " was used"), typeName_(typeName) {}
  const std::string& TypeName() const { return typeName_; }

 private:
  std::string typeName_;
};

// While one is alive, a dead Ref is reported by throwing DeadReference instead of asserting.
class DeadReferenceAllowed {
 public:
  DeadReferenceAllowed() { ++Depth(); }
  ~DeadReferenceAllowed() { --Depth(); }
  DeadReferenceAllowed(const DeadReferenceAllowed&) = delete;
  DeadReferenceAllowed& operator=(const DeadReferenceAllowed&) = delete;
  static bool Active() { return Depth() > 0; }

 private:
  static int& Depth();
};

// Asserts (debug and sanitizer builds) unless DeadReferenceAllowed is active, then throws.
[[noreturn]] void ThrowDeadReference(const std::type_info& type);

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
  // Going through a dead reference is never a null pointer: see DeadReference.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* Checked() const {
    T* p = Get();
    if (!p) ThrowDeadReference(typeid(T));
    return p;
  }
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace kr
