// Making tweens: a generic getter/setter tween and the node helpers (move, rotate, scale, shake).
#pragma once
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace kr {

class Node;

enum class RotateMode { Fast, FastBeyond360 };

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 LerpValue(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec4 LerpValue(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
inline Color LerpValue(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Quat LerpValue(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

namespace Tweens {

// Animates from the value the getter gives when the tween starts (after its delay) to `end`.
template <class T>
Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration,
         const Object* target = nullptr) {
  auto core = std::make_shared<TweenCore>();
  auto start = std::make_shared<T>();
  core->duration = duration;
  core->onStart = [getter, start] { *start = getter(); };
  core->apply = [setter, start, end](float e) { setter(LerpValue(*start, end, e)); };
  if (target) core->target = target->GetLife();
  TweenManager::Get().Add(core);
  return Tween(core);
}

// A tween that only waits (and runs its callbacks).
Tween Delay(float seconds, const Object* target = nullptr);

Tween Move(Node* node, const Vec3& end, float duration);
Tween LocalMove(Node* node, const Vec3& end, float duration);
Tween Rotate(Node* node, const Vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Node* node, const Vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(Node* node, const Vec3& end, float duration);
Tween Scale(Node* node, float end, float duration);
// Wanders the local position around where it stood: `vibrato` new points per second, each up to
// `strength` away, turning by at most `randomness` degrees from the last direction.
Tween ShakePosition(Node* node, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut);

}  // namespace Tweens
}  // namespace kr
