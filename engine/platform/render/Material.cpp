/*
 * Hashes the look parameters of a material into one key and registers the two enums by name.
 */
#include "platform/render/Material.h"

#include <functional>

#include "platform/core/Registry.h"

namespace kr {

// Neither renderMode nor solidShadow goes into the key.
size_t Material::LookKey() const {
  size_t h = static_cast<size_t>(pattern) * 1000003u;
  auto mix = [&h](float v) { h = (h ^ std::hash<float>{}(v)) * 1099511628211ull; };
  mix(patternColor.r);
  mix(patternColor.g);
  mix(patternColor.b);
  mix(patternColor.a);
  mix(patternScale);
  mix(smoothness);
  h = (h ^ (unlit ? 1u : 0u)) * 1099511628211ull;
  return h;
}

}  // namespace kr

KR_REGISTER(Material) {
  // The numbers repeat the enumerators' order in the header, so reordering either enum means
  // changing them here too.
  kr::RegisterEnum<kr::RenderMode>("RenderMode", {{"Opaque", 0}, {"Fade", 1}});
  kr::RegisterEnum<kr::SurfacePattern>("SurfacePattern",
                                       {{"None", 0}, {"Planks", 1}, {"Tiles", 2}, {"Noise", 3}, {"Checker", 4}});
}
