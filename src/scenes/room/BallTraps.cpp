#include "scenes/room/BallTraps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/room/RoomSolids.h"
#include "scenes/schema/ObjectReader.h"

namespace room {

namespace {

constexpr float kSampleSpacing = 0.25f;
constexpr float kCornerSkip = 0.3f;  // corners meet two sides; each side is judged away from them
constexpr float kProbe = 0.05f;      // how far outside a side the ball's ground is looked for
constexpr float kRestSlack = 0.1f;   // a solid this little above a surface still stands on it
constexpr float kLevel = 0.001f;     // tops this close are one surface

std::string Who(const ObjectDesc& o) {
  return o.jsonPath + " (\"" + o.name + "\")";
}

// A measure in a message, to a hundredth.
std::string Measure(float v) {
  return FormatNumber(std::round(v * 100) / 100);
}

// A place in a message, to a tenth.
std::string At(kr::Vec2 p) {
  auto tenth = [](float v) { return FormatNumber(std::round(v * 10) / 10 + 0.0f); };
  return "(" + tenth(p.x) + ", " + tenth(p.y) + ")";
}

bool BoxLike(const ObjectDesc& o) {
  return o.shape == Shape::Box || o.shape == Shape::RoundedBox || o.shape == Shape::Plane || o.shape == Shape::Wedge;
}

// What a ball finds just outside a side at `p`, against a side whose top is `top` there.
struct Outside {
  bool open = false;  // false: furniture, higher ground or nothing at all
  float surface = 0;
};

Outside Look(const std::vector<Solid>& solids, const Solid& self, kr::Vec2 p, float top) {
  const float ballTop = top + 4 * BallTraps::kBallRadius;
  float surface = -1e30f;
  bool any = false;
  for (const Solid& s : solids) {
    if (&s == &self || !s.Contains(p) || s.bottom >= ballTop) continue;
    float t = s.TopAt(p);
    if (t > top - kLevel) return {};  // level with it, above it, or in the way
    surface = std::max(surface, t);
    any = true;
  }
  return {any, surface};
}

// The side's stretch of open samples that is longest, and the highest step along it.
struct Stretch {
  float length = 0;
  kr::Vec2 middle{0.0f};
  float top = 0, step = 0;
};

Stretch OpenStretch(const std::vector<Solid>& solids, const Solid& g, kr::Vec2 a, kr::Vec2 b, kr::Vec2 out) {
  const float len = glm::length(b - a);
  const kr::Vec2 dir = (b - a) / len;
  Stretch best, run;
  kr::Vec2 runStart{0.0f};
  auto close = [&](kr::Vec2 end) {
    if (run.length > best.length || (run.length == best.length && run.step > best.step)) {
      best = run;
      best.middle = (runStart + end) * 0.5f;
    }
    run = Stretch{};
  };
  kr::Vec2 last = a;
  const int steps = std::max(1, static_cast<int>((len - 2 * kCornerSkip) / kSampleSpacing));
  const float spacing = (len - 2 * kCornerSkip) / steps;
  for (int k = 0; k <= steps; ++k) {
    const kr::Vec2 q = a + dir * (kCornerSkip + k * spacing);
    const float top = g.TopAt(q - out * 0.02f);
    const Outside o = Look(solids, g, q + out * kProbe, top);
    if (!o.open) {
      if (run.length > 0) close(last);
      continue;
    }
    if (run.length == 0) runStart = q;
    run.length += spacing;
    run.step = std::max(run.step, top - o.surface);
    run.top = std::max(run.top, top);
    last = q;
  }
  if (run.length > 0) close(last);
  return best;
}

// Where a ball resting at the foot of two solids lies: the highest surface below `limit` at `p`.
bool SurfaceBelow(const std::vector<Solid>& solids, const Solid* skipA, const Solid* skipB, kr::Vec2 p, float limit,
                  float& surface) {
  bool any = false;
  for (const Solid& s : solids) {
    if (&s == skipA || &s == skipB || !s.Contains(p)) continue;
    float t = s.TopAt(p);
    if (t > limit) continue;
    surface = any ? std::max(surface, t) : t;
    any = true;
  }
  return any;
}

// How long a stretch of one side of `a` runs at an even gap to `b` (parallel sides, an end against a
// side), and a point in the middle of the gap along it.
float FacingLength(const Solid& a, const Solid& b, float gap, kr::Vec2& middle) {
  float best = 0;
  for (size_t i = 0; i < a.outline.size(); ++i) {
    kr::Vec2 p = a.outline[i], q = a.outline[(i + 1) % a.outline.size()];
    float len = glm::length(q - p);
    if (len <= 0) continue;
    kr::Vec2 dir = (q - p) / len, out(dir.y, -dir.x);
    float run = 0;
    kr::Vec2 start{0.0f};
    for (float t = 0; t <= len; t += 0.1f) {
      kr::Vec2 s = p + dir * t;
      if (b.DistanceTo(s) < gap + 0.25f) {
        if (run == 0) start = s;
        run += 0.1f;
        if (run > best) {
          best = run;
          middle = (start + s) * 0.5f + out * (gap * 0.5f);
        }
      } else {
        run = 0;
      }
    }
  }
  return best;
}

void FindSteps(const std::vector<Solid>& solids, const RoomDesc& room, SchemaErrors& errors) {
  for (const GroundEdge& e : BallTraps::GroundEdges(room)) {
    if (e.step <= BallTraps::kClimbableStep) continue;
    errors.Add(e.object->jsonPath,
               "the edge of " + Who(*e.object) + " near " + At(e.point) + " stands " + Measure(e.step) +
                   " above the floor beside it, and a rolling ball climbs no more than " +
                   FormatNumber(BallTraps::kClimbableStep) + ": sink it to the floor or meet it with a ramp");
  }
  // Furniture lower than the ball's middle is a ledge it runs into and stops against, not a wall it bounces off.
  for (const Solid& s : solids) {
    if (s.object->ground != Ground::None || !s.upright || !BoxLike(*s.object)) continue;
    for (size_t i = 0; i < s.outline.size(); ++i) {
      kr::Vec2 a = s.outline[i], b = s.outline[(i + 1) % s.outline.size()];
      if (glm::length(b - a) < 2 * kCornerSkip) continue;
      kr::Vec2 d = glm::normalize(b - a), out(d.y, -d.x);
      Stretch st = OpenStretch(solids, s, a, b, out);
      if (st.length > 0 && st.step > BallTraps::kClimbableStep && st.step < BallTraps::kBallRadius) {
        errors.Add(s.object->jsonPath,
                   Who(*s.object) + " is a ledge " + Measure(st.step) +
                       " high that a rolling ball stops against: lower it into the floor or raise it to " +
                       FormatNumber(BallTraps::kBallRadius) + " or more");
        break;
      }
    }
  }
}

void FindSlots(const std::vector<Solid>& solids, SchemaErrors& errors) {
  const float r = BallTraps::kBallRadius;
  for (size_t i = 0; i < solids.size(); ++i) {
    const Solid& a = solids[i];
    if (a.object->ground != Ground::None) continue;
    for (size_t j = i + 1; j < solids.size(); ++j) {
      const Solid& b = solids[j];
      if (b.object->ground != Ground::None) continue;
      const float gap = a.DistanceTo(b);
      if (gap < BallTraps::kEntryWidth || gap >= BallTraps::kSlotWidth) continue;
      kr::Vec2 middle{0.0f}, other{0.0f};
      float facing = FacingLength(a, b, gap, middle), back = FacingLength(b, a, gap, other);
      if (back > facing) {
        facing = back;
        middle = other;
      }
      if (facing < 2 * r) continue;  // only corners come near: the ball rolls round them
      float floor = 0;
      if (!SurfaceBelow(solids, &a, &b, middle, std::max(a.bottom, b.bottom) + kRestSlack, floor)) continue;
      const bool holds =
          a.bottom <= floor + kRestSlack && b.bottom <= floor + kRestSlack && a.top >= floor + r && b.top >= floor + r;
      // A third piece standing in the gap closes it (a shelf's back against the wall).
      const bool filled = std::any_of(solids.begin(), solids.end(), [&](const Solid& s) {
        return &s != &a && &s != &b && s.object->ground == Ground::None && s.Contains(middle) &&
               s.bottom <= floor + kRestSlack && s.top >= floor + r;
      });
      if (!holds || filled) continue;
      errors.Add(a.object->jsonPath, Who(*a.object) + " and " + Who(*b.object) + " leave a slot " + Measure(gap) +
                                         " wide near " + At(middle) +
                                         " that a ball rolls into and is held in: close it or widen it to " +
                                         FormatNumber(BallTraps::kSlotWidth) + " or more");
    }
  }
  // The same slot turned on its side: a gap under a piece of furniture.
  for (const Solid& a : solids) {
    if (a.object->ground != Ground::None || a.outline.empty()) continue;
    kr::Vec2 c{0.0f};
    for (kr::Vec2 v : a.outline) c += v;
    c /= static_cast<float>(a.outline.size());
    // Standing in or on something that reaches up to it (a lamp's arm in its foot) leaves no gap.
    const bool resting = std::any_of(solids.begin(), solids.end(), [&](const Solid& s) {
      return &s != &a && s.Contains(c) && s.bottom < a.bottom && s.TopAt(c) >= a.bottom - 0.01f;
    });
    float floor = 0;
    if (resting || !SurfaceBelow(solids, &a, nullptr, c, a.bottom + 0.01f, floor)) continue;
    const float clearance = a.bottom - floor;
    if (clearance >= BallTraps::kEntryWidth && clearance < BallTraps::kSlotWidth)
      errors.Add(a.object->jsonPath,
                 Who(*a.object) + " stands " + Measure(clearance) +
                     " above the floor under it: a ball rolls under and is held; set it down or raise it to " +
                     FormatNumber(BallTraps::kSlotWidth) + " or more");
  }
}

}  // namespace

std::vector<GroundEdge> BallTraps::GroundEdges(const RoomDesc& room) {
  const std::vector<Solid> solids = RoomSolids::Collect(room);
  std::vector<GroundEdge> out;
  for (const Solid& g : solids) {
    if (g.object->ground == Ground::None || !g.upright || !BoxLike(*g.object)) continue;
    for (size_t i = 0; i < g.outline.size(); ++i) {
      kr::Vec2 a = g.outline[i], b = g.outline[(i + 1) % g.outline.size()];
      if (glm::length(b - a) < 2 * kCornerSkip) continue;
      kr::Vec2 d = glm::normalize(b - a), outward(d.y, -d.x);
      Stretch st = OpenStretch(solids, g, a, b, outward);
      if (st.length <= 0) continue;
      out.push_back({g.object, st.middle, outward, st.top, st.step});
    }
  }
  return out;
}

void BallTraps::Find(const RoomDesc& room, SchemaErrors& errors) {
  const std::vector<Solid> solids = RoomSolids::Collect(room);
  FindSteps(solids, room, errors);
  FindSlots(solids, errors);
}

}  // namespace room
