// Turns each step's contact manifolds into collision and trigger enter/stay/exit callbacks.
#pragma once
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class btDispatcher;

namespace kr {

class Collider;
class Node;

class ContactEvents {
 public:
  // Reads the manifolds of the step just taken; call Dispatch after bodies are written back.
  void Collect(btDispatcher* dispatcher);
  void Dispatch();
  void Clear();
  // Calls fn(a, b) for every solid pair touching now.
  void ForEachTouch(const std::function<void(Collider*, Collider*)>& fn) const;

 private:
  struct Point {
    Vec3 point;
    Vec3 normal;  // toward a
    float impulse;
    float separation;
  };
  struct Pair {
    Collider* a;
    Collider* b;
    Ref<Collider> refA;
    Ref<Collider> refB;
    bool trigger;
    std::vector<Point> points;
  };
  struct Key {
    const Collider* lo;
    const Collider* hi;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  enum class Phase { Enter, Stay, Exit };

  static Key KeyOf(const Collider* a, const Collider* b);
  Pair* Find(std::vector<Pair>& list, std::unordered_map<Key, size_t, KeyHash>& index, const Key& key);
  void SendCollision(const Pair& p, bool sideA, Phase phase);
  void SendTrigger(Collider* self, Collider* other, Phase phase);

  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::unordered_map<Key, size_t, KeyHash> previousIndex_;
  std::unordered_map<Key, size_t, KeyHash> currentIndex_;
};

}  // namespace kr
