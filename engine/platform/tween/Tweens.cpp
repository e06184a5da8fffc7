/*
 * Builds tweens that move, turn, scale or shake a node, or simply wait. Most node helpers hand To
 * a getter and a setter that capture the raw node pointer, with the node as target; the wait and
 * the shake fill in a TweenCore themselves. Either way the core goes to TweenManager, which
 * advances it each frame, and the caller gets a Tween handle. Start values are read when the tween
 * starts, not when it is made.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace kr::Tweens {

Tween Delay(float seconds, const Object* target) {
  auto core = std::make_shared<TweenCore>();
  core->duration = seconds;
  if (target) core->target = target->GetLife();
  TweenManager::Get().Add(core);
  return Tween(core);
}

Tween Move(Node* n, const Vec3& end, float d) {
  return To<Vec3>([n] { return n->GetPosition(); }, [n](const Vec3& v) { n->SetPosition(v); }, end, d, n);
}

Tween LocalMove(Node* n, const Vec3& end, float d) {
  return To<Vec3>([n] { return n->GetLocalPosition(); }, [n](const Vec3& v) { n->SetLocalPosition(v); }, end, d, n);
}

static Tween RotateImpl(Node* n, const Vec3& endEuler, float d, RotateMode mode, bool local) {
  auto get = [n, local] { return local ? n->GetLocalRotation() : n->GetRotation(); };
  auto set = [n, local](const Quat& q) {
    if (local) n->SetLocalRotation(q);
    else n->SetRotation(q);
  };
  // Slerp takes the shorter arc: from 0 to 270 degrees about one axis it turns 90 the other way.
  if (mode == RotateMode::Fast) return To<Quat>(get, set, QuatFromEuler(endEuler), d, n);
  // Full angle: every Euler component travels the whole way, beyond 360 if asked.
  return To<Vec3>([n, local] { return local ? n->GetLocalEulerAngles() : n->GetEulerAngles(); },
                  [set](const Vec3& e) { set(QuatFromEuler(e)); }, endEuler, d, n);
}

Tween Rotate(Node* n, const Vec3& e, float d, RotateMode m) { return RotateImpl(n, e, d, m, false); }
Tween LocalRotate(Node* n, const Vec3& e, float d, RotateMode m) { return RotateImpl(n, e, d, m, true); }

Tween Scale(Node* n, const Vec3& end, float d) {
  return To<Vec3>([n] { return n->GetLocalScale(); }, [n](const Vec3& v) { n->SetLocalScale(v); }, end, d, n);
}
Tween Scale(Node* n, float end, float d) { return Scale(n, Vec3(end), d); }

static Vec3 RandomDirection() {
  float z = Random::Range(-1.0f, 1.0f);
  float a = Random::Range(0.0f, 2 * kPi);
  // The max keeps rounding from handing sqrt a negative when z is near 1 or -1.
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Tween ShakePosition(Node* n, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  // Vibrato 10 over 0.5 s gives 5 steps and so 6 offsets. At the floor of 1 only the two zero end
  // points remain and the node stays put.
  int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  auto offsets = std::make_shared<std::vector<Vec3>>();
  auto origin = std::make_shared<Vec3>();
  auto core = std::make_shared<TweenCore>();
  core->duration = duration;
  core->ease = Ease::Linear;
  core->onStart = [n, origin, offsets, points, strength, randomness, fadeOut] {
    *origin = n->GetLocalPosition();
    offsets->assign(1, Vec3(0));
    Vec3 dir = RandomDirection();
    for (int i = 1; i < points; ++i) {
      // Turn away from the last direction by up to `randomness` degrees.
      Vec3 next = RandomDirection();
      float t = std::clamp(randomness / 180.0f, 0.0f, 1.0f);
      // At randomness 0 the direction flips exactly; at 180 it is wholly random. The tiny bias
      // avoids normalizing a zero vector when the two cancel.
      dir = glm::normalize(glm::mix(-dir, next, t) + Vec3(1e-4f));
      float s = fadeOut ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(points)) : strength;
      offsets->push_back(dir * s * Random::Range(0.5f, 1.0f));
    }
    offsets->push_back(Vec3(0));
  };
  core->apply = [n, origin, offsets, snapping](float e) {
    // Until onStart has filled the list there is nothing to play, and the size arithmetic below
    // would wrap.
    if (offsets->size() < 2) return;
    float pos = e * static_cast<float>(offsets->size() - 1);
    // With 6 offsets, e = 0.5 gives pos 2.5, halfway from entry 2 to 3. At e = 1 the cap picks
    // entry 4 with f = 1, which lands on the closing zero.
    size_t i = std::min(static_cast<size_t>(pos), offsets->size() - 2);
    float f = pos - static_cast<float>(i);
    Vec3 off = (*offsets)[i] + ((*offsets)[i + 1] - (*offsets)[i]) * f;
    if (snapping) off = glm::round(off);
    n->SetLocalPosition(*origin + off);
  };
  core->target = n->GetLife();
  TweenManager::Get().Add(core);
  return Tween(core);
}

}  // namespace kr::Tweens
