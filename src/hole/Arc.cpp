/*
 * Draws the predicted flight of a shot as a line. UpdateArc takes the points from ProjectileMath,
 * lays them in the node's own upright plane and then turns the node toward the shot. Without a
 * LineRenderer, UpdateArc and EnableLine do nothing.
 */
#include "hole/Arc.h"

#include <cmath>

#include "hole/ProjectileMath.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"

kr::Ref<Arc> Arc::In;

void Arc::Awake() { In = this; }

void Arc::Start() { lineRenderer = GetNode()->GetComponent<kr::LineRenderer>(); }

void Arc::OnDestroy() {
  if (In == this) In = nullptr;
}

void Arc::UpdateArc(float speed, float distance, float gravity, float angle, kr::Vec3 direction, bool) {
  kr::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  auto points = ProjectileMath::ProjectileArcPoints(iterations, speed, distance, gravity, angle);
  line->SetPositionCount(static_cast<int>(points.size()));
  std::vector<kr::Vec3> local;
  local.reserve(points.size());
  for (const kr::Vec2& p : points) {
    // The points are gathered first, so a NaN anywhere returns before a single position is
    // written.
    if (std::isnan(p.x) || std::isnan(p.y)) return;
    // Distance runs along local z and height along y: (12, 3) becomes (0, 3, 12).
    local.emplace_back(0.0f, p.y, p.x);
  }
  // A zero vector gives LookRotation no heading to turn to.
  if (direction == kr::Vec3(0.0f)) return;
  for (size_t i = 0; i < local.size(); ++i) line->SetPosition(static_cast<int>(i), local[i]);
  GetNode()->SetRotation(kr::LookRotation(direction));
}

void Arc::EnableLine(bool isOn) {
  if (kr::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(isOn);
}

KR_REGISTER(Arc) {
  kr::RegisterClass<Arc>("Arc")
      .Field("iterations", &Arc::iterations)
      .Field("lineRenderer", &Arc::lineRenderer)
      .Op("UpdateArc", &Arc::UpdateArc)
      .Op("EnableLine", &Arc::EnableLine);
}
