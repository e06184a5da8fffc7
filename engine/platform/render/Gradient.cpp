/*
 * Keeps colour keys and alpha keys in two separate lists and blends the pair around a requested
 * time. SetKeys sorts both lists, and the search in Sample relies on that order. Evaluate runs
 * Sample on the colours first, then overwrites the alpha from the second list if it has keys.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace kr {

Gradient::Gradient(const Color& a, const Color& b) { SetKeys({{a, 0.0f}, {b, 1.0f}}); }

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  // The sort is stable, so keys with equal times keep the order they were given in. Two such keys
  // make a hard step: their shared time gives the first, and times just past it blend from the
  // second.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
// Needs at least one key, since front() and back() are read straight away; Evaluate checks for
// this before both calls.
template <class Key, class Get, class Mix>
auto Sample(const std::vector<Key>& keys, float t, Get get, Mix mix) {
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25.
      float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
      return mix(get(keys[i - 1]), get(keys[i]), f);
    }
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  if (colorKeys_.empty()) return Color(1, 1, 1, 1);
  Color c = Sample(
      colorKeys_, t, [](const GradientColorKey& k) { return k.color; },
      [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
  if (!alphaKeys_.empty())
    c.a = Sample(
        alphaKeys_, t, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
  return c;
}

bool Gradient::operator==(const Gradient& o) const {
  if (colorKeys_.size() != o.colorKeys_.size() || alphaKeys_.size() != o.alphaKeys_.size()) return false;
  for (size_t i = 0; i < colorKeys_.size(); ++i)
    if (!(colorKeys_[i].color == o.colorKeys_[i].color) || colorKeys_[i].time != o.colorKeys_[i].time) return false;
  for (size_t i = 0; i < alphaKeys_.size(); ++i)
    if (alphaKeys_[i].alpha != o.alphaKeys_[i].alpha || alphaKeys_[i].time != o.alphaKeys_[i].time) return false;
  return true;
}

}  // namespace kr
