/*
 * Compares the pairs touching in this step with those of the step before and tells components of
 * each enter, stay and exit. Collect moves the last pairs to previous_, merges Bullet's manifolds
 * into one pair per two colliders and drops those that are not close enough. Dispatch then walks
 * copies of both lists: a pair in the current one is an enter or a stay, one found only in the
 * previous one is an exit. Each Collect needs its own Dispatch, since the next Collect discards
 * the older list and any exits still untold.
 */
#include "platform/physics/ContactEvents.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <typeinfo>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kr {

namespace {
// A solid pair starts touching within this gap and stops once every point is past the wider one, so a
// resting ball whose gap hovers around zero never flickers between enter and exit.
constexpr float kTouchGap = 0.005f;
// A gap of 0.01 thus keeps an old contact alive but does not start a new one.
constexpr float kReleaseGap = 0.02f;

// Callbacks are the game's code: a throw is logged and stops there, never unwinding the frame loop.
template <class F>
void Guarded(Component* c, const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of " + typeid(*c).name() + " on '" + c->GetNode()->name + "' threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of " + typeid(*c).name() + " on '" + c->GetNode()->name + "' threw");
  }
}

// The nodes told about a collider's contacts: its own and, if different, its body's.
template <class F>
void ForEachReceiver(Collider* self, F&& fn) {
  // reportsTo stands in for the collider's own node. The body's node is added only if it differs,
  // so a component does not hear the same contact twice.
  Node* nodes[2] = {self->reportsTo ? self->reportsTo.Get() : self->GetNode(), nullptr};
  if (Rigidbody* rb = self->GetAttachedRigidbody())
    if (rb->GetNode() != nodes[0]) nodes[1] = rb->GetNode();
  for (Node* n : nodes) {
    if (!n || n->IsDestroying() || !n->IsActiveInHierarchy()) continue;
    // A callback may add or remove components, which would upset a walk over the live list. The
    // refs are gathered first and each is looked up again just before its call.
    std::vector<Ref<Component>> list;
    list.reserve(n->GetComponents().size());
    for (auto& c : n->GetComponents()) list.emplace_back(c.get());
    for (auto& r : list) {
      Component* c = r.Get();
      if (c && !c->IsDestroying() && c->IsActiveAndEnabled()) fn(c);
    }
  }
}
}  // namespace

size_t ContactEvents::KeyHash::operator()(const Key& k) const {
  return std::hash<const void*>()(k.lo) * 31u ^ std::hash<const void*>()(k.hi);
}

// std::less orders even unrelated pointers, so (a, b) and (b, a) share one key.
ContactEvents::Key ContactEvents::KeyOf(const Collider* a, const Collider* b) {
  return std::less<const Collider*>()(a, b) ? Key{a, b} : Key{b, a};
}

// The pointer leads into the list and holds only until the list next grows.
ContactEvents::Pair* ContactEvents::Find(std::vector<Pair>& list, std::unordered_map<Key, size_t, KeyHash>& index,
                                         const Key& key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : &list[it->second];
}

// After this the next Collect has nothing to compare with: contacts that carry on are entered
// again, and those that ended get no exit.
void ContactEvents::Clear() {
  previous_.clear();
  current_.clear();
  previousIndex_.clear();
  currentIndex_.clear();
}

void ContactEvents::Collect(btDispatcher* dispatcher) {
  previous_.swap(current_);
  previousIndex_.swap(currentIndex_);
  current_.clear();
  currentIndex_.clear();
  int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Resolved point by point with its child index, because the points of one manifold can
      // belong to different colliders of a compound body.
      Collider* c0 = PhysicsWorld::ResolveCollider(o0, pt.m_index0);
      Collider* c1 = PhysicsWorld::ResolveCollider(o1, pt.m_index1);
      if (!c0 || !c1) continue;
      Key key = KeyOf(c0, c1);
      Pair* p = Find(current_, currentIndex_, key);
      if (!p) {
        currentIndex_[key] = current_.size();
        current_.push_back(Pair{c0, c1, Ref<Collider>(c0), Ref<Collider>(c1), trigger, {}});
        p = &current_.back();
      }
      // Bullet's normal lies on body 1 pointing toward body 0.
      btVector3 n = pt.m_normalWorldOnB;
      // The pair's first point fixed which collider is a. A later point may come with the bodies
      // the other way round, so its normal is flipped to keep pointing toward a.
      if (p->a != c0) n = -n;
      btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      p->points.push_back(Point{Vec3(mid.x(), mid.y(), mid.z()), Vec3(n.x(), n.y(), n.z()), pt.getAppliedImpulse(),
                                pt.getDistance()});
    }
  }
  // Keep only pairs that really touch (triggers: overlap).
  std::vector<Pair> kept;
  kept.reserve(current_.size());
  for (Pair& p : current_) {
    // A pair is made together with its first point, so front() exists. The closest or deepest
    // point decides for the whole pair.
    float minGap = p.points.front().separation;
    for (const Point& pt : p.points) minGap = std::min(minGap, pt.separation);
    bool touching;
    // Triggers need a real overlap and get no slack; a solid pair gets the wider gap only if it
    // also touched in the previous step.
    if (p.trigger) touching = minGap < 0.0f;
    else touching = minGap <= (Find(previous_, previousIndex_, KeyOf(p.a, p.b)) ? kReleaseGap : kTouchGap);
    if (touching) kept.push_back(std::move(p));
  }
  current_.swap(kept);
  // Dropping pairs shifted the positions, so the index is rebuilt.
  currentIndex_.clear();
  for (size_t i = 0; i < current_.size(); ++i) currentIndex_[KeyOf(current_[i].a, current_[i].b)] = i;
}

void ContactEvents::ForEachTouch(const std::function<void(Collider*, Collider*)>& fn) const {
  // a and b are raw pointers, so both refs are checked before either is handed out.
  for (const Pair& p : current_)
    if (!p.trigger && p.refA.Alive() && p.refB.Alive()) fn(p.a, p.b);
}

void ContactEvents::SendCollision(const Pair& p, bool sideA, Phase phase) {
  // Checked on each call because telling one side may have destroyed a collider before the other
  // side's turn.
  if (!p.refA.Alive() || !p.refB.Alive()) return;
  Collider* self = sideA ? p.a : p.b;
  Collider* other = sideA ? p.b : p.a;
  Collision col;
  col.collider = other;
  col.node = other->GetNode();
  col.rigidbody = other->GetAttachedRigidbody();
  Rigidbody* mine = self->GetAttachedRigidbody();
  // A side without a body counts as still: a ball falling at -3 onto static ground hears +3.
  Vec3 vOther = col.rigidbody ? col.rigidbody->velocityBeforeStep_ : Vec3(0.0f);
  Vec3 vSelf = mine ? mine->velocityBeforeStep_ : Vec3(0.0f);
  col.relativeVelocity = vOther - vSelf;
  if (phase != Phase::Exit) {
    col.contacts.reserve(p.points.size());
    for (const Point& pt : p.points) {
      // Stored normals point toward a, so side b sees them reversed; the summed impulse then
      // pushes self on either side.
      Vec3 n = sideA ? pt.normal : -pt.normal;
      col.contacts.push_back(ContactPoint{pt.point, n, self, other, pt.impulse, pt.separation});
      col.impulse += n * pt.impulse;
    }
  }
  ForEachReceiver(self, [&](Component* c) {
    switch (phase) {
      case Phase::Enter: Guarded(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); }); break;
      case Phase::Stay: Guarded(c, "OnCollisionStay", [&] { c->OnCollisionStay(col); }); break;
      case Phase::Exit: Guarded(c, "OnCollisionExit", [&] { c->OnCollisionExit(col); }); break;
    }
  });
}

void ContactEvents::SendTrigger(Collider* self, Collider* other, Phase phase) {
  Ref<Collider> otherRef(other);
  ForEachReceiver(self, [&](Component* c) {
    // An earlier receiver may have destroyed the other collider, so this is asked before each
    // callback.
    if (!otherRef.Alive()) return;
    switch (phase) {
      case Phase::Enter: Guarded(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); }); break;
      case Phase::Stay: Guarded(c, "OnTriggerStay", [&] { c->OnTriggerStay(other); }); break;
      case Phase::Exit: Guarded(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); }); break;
    }
  });
}

void ContactEvents::Dispatch() {
  // Copies: a callback may move, destroy or reset anything, including this tracker.
  std::vector<Pair> current = current_;
  std::vector<Pair> previous = previous_;
  auto currentIndex = currentIndex_;
  auto previousIndex = previousIndex_;
  for (const Pair& p : current) {
    if (!p.refA.Alive() || !p.refB.Alive()) continue;
    auto was = previousIndex.find(KeyOf(p.a, p.b));
    // A freed collider's address may come back as a new one: that is a first touch, not a stay.
    bool stay = false;
    if (was != previousIndex.end()) {
      const Pair& old = previous[was->second];
      // Both orders are tried because a and b follow the manifold's order, which may differ
      // between steps.
      stay = (old.refA == p.a && old.refB == p.b) || (old.refA == p.b && old.refB == p.a);
    }
    Phase phase = stay ? Phase::Stay : Phase::Enter;
    if (p.trigger) {
      SendTrigger(p.a, p.b, phase);
      if (p.refA.Alive() && p.refB.Alive()) SendTrigger(p.b, p.a, phase);
    } else {
      SendCollision(p, true, phase);
      SendCollision(p, false, phase);
    }
  }
  // An exit is told while both colliders still exist; a freed one takes its pairs with it.
  for (const Pair& p : previous) {
    if (currentIndex.count(KeyOf(p.a, p.b))) continue;
    if (!p.refA.Alive() || !p.refB.Alive()) continue;
    if (p.trigger) {
      SendTrigger(p.a, p.b, Phase::Exit);
      if (p.refA.Alive() && p.refB.Alive()) SendTrigger(p.b, p.a, Phase::Exit);
    } else {
      SendCollision(p, true, Phase::Exit);
      SendCollision(p, false, Phase::Exit);
    }
  }
}

}  // namespace kr
