/*
 * Turns a list of points into camera-facing quads. AppendQuads gets its points from
 * WorldPositions, measures the length along them, works out a half-width offset per point, then
 * joins neighbouring points with quads. Width, colour and the second texture coordinate follow the
 * fraction of length covered, not the point index.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace kr {

LineRenderer::LineRenderer() : positions_(2, Vec3(0.0f)) {}

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count)), Vec3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index >= 0 && index < GetPositionCount()) positions_[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < GetPositionCount() ? positions_[index] : Vec3(0.0f);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  std::vector<Vec3> pts = positions_;
  if (!useWorldSpace) {
    glm::mat4 m = GetNode()->GetDrawLocalToWorld();
    for (auto& p : pts) p = Vec3(m * glm::vec4(p, 1.0f));
  }
  // The closing segment is a repeat of the first point, so four points become five and the return
  // stretch counts towards the length. Two points are not closed, as that would only retrace the
  // line.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  return pts;
}

void LineRenderer::AppendQuads(const Vec3& cameraPos, std::vector<QuadVertex>& out) const {
  std::vector<Vec3> pts = WorldPositions();
  size_t n = pts.size();
  if (n < 2) return;
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
  float total = along.back();
  // Both loops below divide by the total, so a line whose points coincide draws nothing.
  if (total <= 1e-6f) return;

  // Each point's side vector: across the averaged tangent, perpendicular to the view ray.
  std::vector<Vec3> sides(n);
  Vec3 lastTangent(1, 0, 0);
  for (size_t i = 0; i < n; ++i) {
    Vec3 t(0.0f);
    // The tiny offset keeps normalize from dividing by zero when neighbouring points coincide.
    if (i > 0) t += glm::normalize(pts[i] - pts[i - 1] + Vec3(1e-12f));
    if (i + 1 < n) t += glm::normalize(pts[i + 1] - pts[i] + Vec3(1e-12f));
    // Where the line doubles straight back, the two directions cancel, as (1,0,0) and (-1,0,0) do,
    // so the previous point's tangent is used.
    if (glm::length(t) < 1e-6f) t = lastTangent;
    t = glm::normalize(t);
    lastTangent = t;
    Vec3 side = glm::cross(t, pts[i] - cameraPos);
    // A line pointing straight at the camera has no sideways direction from the first cross
    // product. World up stands in for the view ray, and the x axis is used if the line is vertical
    // as well.
    if (glm::length(side) < 1e-6f) side = glm::cross(t, Vec3(0, 1, 0));
    if (glm::length(side) < 1e-6f) side = Vec3(1, 0, 0);
    float f = along[i] / total;
    // Half the width goes to either side: from 2 to 1, the midpoint is 1.5 wide and its offset
    // 0.75 long.
    sides[i] = glm::normalize(side) * (startWidth + (endWidth - startWidth) * f) * 0.5f;
  }
  // Neighbouring quads use the same offset at their shared point, so the ribbon has no gaps at
  // corners.
  for (size_t i = 0; i + 1 < n; ++i) {
    float f0 = along[i] / total, f1 = along[i + 1] / total;
    glm::vec4 c0 = colorGradient.Evaluate(f0).ToVec4(), c1 = colorGradient.Evaluate(f1).ToVec4();
    out.push_back({pts[i] - sides[i], c0, {0, f0}, {0, 0}});
    out.push_back({pts[i] + sides[i], c0, {1, f0}, {0, 0}});
    out.push_back({pts[i + 1] + sides[i + 1], c1, {1, f1}, {0, 0}});
    out.push_back({pts[i + 1] - sides[i + 1], c1, {0, f1}, {0, 0}});
  }
}

}  // namespace kr

KR_REGISTER(LineRenderer) {
  kr::RegisterClass<kr::LineRenderer>("LineRenderer")
      .Field("useWorldSpace", &kr::LineRenderer::useWorldSpace)
      .Field("startWidth", &kr::LineRenderer::startWidth)
      .Field("endWidth", &kr::LineRenderer::endWidth)
      .Field("loop", &kr::LineRenderer::loop)
      .Property<int>("positionCount", [](kr::LineRenderer& l) { return l.GetPositionCount(); },
                     [](kr::LineRenderer& l, const int& n) { l.SetPositionCount(n); })
      .Op("SetPosition", &kr::LineRenderer::SetPosition)
      .Op("GetPosition", &kr::LineRenderer::GetPosition);
}
