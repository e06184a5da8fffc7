/*
 * Walks the room's object tree, carrying each parent's placement down, and tests every solid or
 * look-only shape against the upright column the cup takes up. What the column meets is either
 * marked for cutting or reported, and the highest surface marked is remembered. If the walk adds
 * no errors, that surface must lie level with the cup and be a green.
 */
#include "scenes/room/CupSite.h"

#include <algorithm>
#include <cmath>

#include "scenes/room/HoledBox.h"
#include "scenes/schema/ObjectReader.h"
#include "scenes/room/ShapeGeometry.h"

namespace room {

namespace {

struct Walker {
  RoomDesc& room;
  SchemaErrors& errors;
  const ObjectDesc* top = nullptr;  // the highest surface cut by the cup
  float topY = -1e30f;

  void Visit(ObjectDesc& o, const Placement& parent) {
    Placement p = parent.Then(o);
    // Triggers are passed over, but shapes with no collider are still tested, so a mat that is
    // only for looks gets its hole too.
    if (o.shape != Shape::Group && o.collider != ColliderMode::Trigger) Test(o, p);
    for (ObjectDesc& c : o.children) Visit(c, p);
  }

  void Test(ObjectDesc& o, const Placement& p) {
    const kr::Vec3 cup = room.cupPosition;
    const float r = room.cupRadius;
    const float columnTop = cup.y + kHeightToleranceAbove, columnBottom = cup.y - room.cupDepth;
    const kr::Vec3 half = ShapeGeometry::Extents(o) * 0.5f;
    const kr::Vec3 centre = p.position + p.rotation * ShapeGeometry::Centre(o);
    // 0.9999 is the cosine of about 0.8 degrees; turning about the vertical does not count as
    // tilt.
    const bool upright = glm::dot(p.rotation * kr::Vec3(0, 1, 0), kr::Vec3(0, 1, 0)) > 0.9999f;

    float bottom, topOf;
    bool overlaps;
    // The cup in the object's own axes, so that a yawed box is measured along its sides.
    kr::Vec3 local = glm::inverse(p.rotation) * (cup - centre);
    if (upright) {
      bottom = centre.y - half.y;
      topOf = centre.y + half.y;
      // Distance from the cup's centre to the rectangle, zero inside it. With half.x 2, local.x
      // 2.1 and radius 0.2, dx is 0.1 and they overlap.
      float dx = std::max(std::abs(local.x) - half.x, 0.0f), dz = std::max(std::abs(local.z) - half.z, 0.0f);
      overlaps = dx * dx + dz * dz < r * r;
    } else {
      kr::Vec3 lo(1e30f), hi(-1e30f);
      // Each bit of i picks a side on one axis, giving the eight corners. Their world bounds are
      // wider than the tilted shape, so a near miss can count as covering.
      for (int i = 0; i < 8; ++i) {
        kr::Vec3 corner((i & 1 ? 1 : -1) * half.x, (i & 2 ? 1 : -1) * half.y, (i & 4 ? 1 : -1) * half.z);
        kr::Vec3 w = centre + p.rotation * corner;
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
      bottom = lo.y;
      topOf = hi.y;
      float dx = std::max({lo.x - cup.x, cup.x - hi.x, 0.0f}), dz = std::max({lo.z - cup.z, cup.z - hi.z, 0.0f});
      overlaps = dx * dx + dz * dz < r * r;
    }
    if (!overlaps || bottom >= columnTop || topOf <= columnBottom) return;

    const std::string who = o.jsonPath + " (\"" + o.name + "\")";
    if (o.shape != Shape::Box && o.shape != Shape::Plane) {
      errors.Add("cup.position", who + " covers the cup; only a box or a plane can have the cup cut through it");
      return;
    }
    if (!upright) {
      errors.Add("cup.position", who + " is tilted over the cup; a cup can only go through a level surface");
      return;
    }
    const float footprint = HoledBox::Footprint(r);
    if (std::abs(local.x) + footprint > half.x || std::abs(local.z) + footprint > half.z) {
      errors.Add("cup.position", "the cup's hole would break the edge of " + who + "; move the cup at least " +
                                     FormatNumber(footprint) + " inside it");
      return;
    }
    o.cupCut = true;
    if (topOf > topY) {
      topY = topOf;
      top = &o;
    }
  }

  static constexpr float kHeightToleranceAbove = CupSite::kHeightTolerance;
};

}  // namespace

void CupSite::Check(RoomDesc& room, SchemaErrors& errors) {
  Walker w{room, errors};
  size_t before = errors.Count();
  for (ObjectDesc& o : room.objects) w.Visit(o, Placement{});
  // An object refused in the walk never becomes `top`, so going on could wrongly report that no
  // surface is there.
  if (errors.Count() != before) return;
  if (!w.top) {
    errors.Add("cup.position", "there is no surface under the cup");
    return;
  }
  const std::string who = w.top->jsonPath + " (\"" + w.top->name + "\")";
  if (std::abs(w.topY - room.cupPosition.y) > kHeightTolerance)
    errors.Add("cup.position", "the cup's y is " + FormatNumber(room.cupPosition.y) + " but the top of " + who +
                                   " under it is at " + FormatNumber(w.topY));
  else if (w.top->ground != Ground::Green)
    errors.Add("cup.position", "the cup must sit on a green, but " + who + " under it is not one");
}

}  // namespace room
