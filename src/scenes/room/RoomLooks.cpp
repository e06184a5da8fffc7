/*
 * Hands out a room's materials so that objects that look alike share one. For tries the interior
 * material first, then a map keyed by the values that make up the look, and creates a material
 * only when both miss.
 */
#include "scenes/room/RoomLooks.h"

namespace room {

namespace {
// Equals ObjectDesc's default smoothness and is compared exactly, so objects that leave smoothness
// alone can share; change both together.
constexpr float kInteriorSmoothness = 0.3f;

kr::SurfacePattern ToPattern(Pattern p) {
  switch (p) {
    case Pattern::Planks:
      return kr::SurfacePattern::Planks;
    case Pattern::Tiles:
      return kr::SurfacePattern::Tiles;
    case Pattern::Noise:
      return kr::SurfacePattern::Noise;
    case Pattern::Checker:
      return kr::SurfacePattern::Checker;
    case Pattern::None:
      break;
  }
  return kr::SurfacePattern::None;
}
}  // namespace

RoomLooks::RoomLooks() : interior_(std::make_shared<kr::Material>(kr::Color(1, 1, 1, 1))) {
  interior_->name = "Interior";
  interior_->smoothness = kInteriorSmoothness;
}

// RoomBuilder asks this too, to decide whether the colour goes into the mesh, so both uses must
// keep the same answer.
bool RoomLooks::SharesInterior(const ObjectDesc& o) {
  return o.ground == Ground::None && o.pattern == Pattern::None && o.color.a >= 1.0f &&
         o.smoothness == kInteriorSmoothness;
}

std::shared_ptr<kr::Material> RoomLooks::For(const ObjectDesc& o) {
  if (SharesInterior(o)) return interior_;
  const kr::Color& c = o.color;
  const kr::Color& pc = o.patternColor;
  auto key = std::make_tuple(c.r, c.g, c.b, c.a, static_cast<int>(o.pattern), pc.r, pc.g, pc.b, pc.a, o.patternScale,
                             o.smoothness);
  auto it = looks_.find(key);
  if (it != looks_.end()) return it->second;
  auto m = std::make_shared<kr::Material>(c, c.a < 1.0f ? kr::RenderMode::Fade : kr::RenderMode::Opaque);
  // The name is not in the key, so a shared material is named after the first object that asked
  // for it.
  m->name = o.name;
  m->pattern = ToPattern(o.pattern);
  m->patternColor = pc;
  m->patternScale = o.patternScale;
  m->smoothness = o.smoothness;
  looks_.emplace(key, m);
  return m;
}

}  // namespace room
