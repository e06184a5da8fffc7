/*
 * Lays a square grid over a room and works out how far the ball has to travel from its cells to
 * the cup. Build samples the ground with downward rays, then runs Dijkstra's algorithm outwards
 * from the cup, leaving in each reached cell a distance and the next cell on the way.
 * DistanceToCup and Waypoints find the ball's cell through CellFor and read those results, so
 * Build must run first, and again if the room changes.
 */
#include "hole/golf/CourseMap.h"

#include <cmath>
#include <queue>

#include "hole/Ball.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Everything solid but the ball itself.
constexpr uint32_t kSolid = ~(1u << Ball::kLayer);
// A step the ball can roll up or down between neighbouring cells.
constexpr float kStep = 1.2f;
// Multiplies the length of a step, so a route goes round a pond when the detour costs less than
// crossing it.
constexpr float kWaterCost = 4.0f;

// While any is false the box holds nothing meaningful, so the first renderer replaces it instead
// of being merged.
void Grow(const kr::Node* n, bool& any, kr::Bounds& box) {
  if (auto* r = n->GetComponent<kr::MeshRenderer>()) {
    kr::Bounds b = r->GetWorldBounds();
    box.min = any ? glm::min(box.min, b.min) : b.min;
    box.max = any ? glm::max(box.max, b.max) : b.max;
    any = true;
  }
  for (size_t i = 0; i < n->ChildCount(); ++i) Grow(n->GetChild(i), any, box);
}
}  // namespace

// Cells are stored row by row along x: with nx_ 10, index 23 is ix 3, iz 2. origin_ is
// two-dimensional, and its y holds the world z.
kr::Vec3 CourseMap::Centre(int index) const {
  int ix = index % nx_, iz = index / nx_;
  return {origin_.x + (static_cast<float>(ix) + 0.5f) * kCell, cells_[static_cast<size_t>(index)].height,
          origin_.y + (static_cast<float>(iz) + 0.5f) * kCell};
}

int CourseMap::IndexAt(const kr::Vec3& p) const {
  // floor, not a plain cast: a cast would round -0.5 to 0 and take a point outside the grid for
  // the first column.
  int ix = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
  int iz = static_cast<int>(std::floor((p.z - origin_.y) / kCell));
  if (ix < 0 || iz < 0 || ix >= nx_ || iz >= nz_) return -1;
  return iz * nx_ + ix;
}

bool CourseMap::Open(int a, int b) const {
  const Cell& ca = cells_[static_cast<size_t>(a)];
  const Cell& cb = cells_[static_cast<size_t>(b)];
  if (!ca.ground || !cb.ground || std::fabs(ca.height - cb.height) > kStep) return false;
  kr::Vec3 from = Centre(a), to = Centre(b);
  // Both ends are raised to half a unit above the higher cell, so the ray is level and passes over
  // the step itself, hitting only what stands in the way.
  float y = std::max(ca.height, cb.height) + 0.5f;
  from.y = to.y = y;
  kr::RaycastHit hit;
  kr::Vec3 d = to - from;
  return !kr::Physics::Raycast(from, d, glm::length(d), kSolid, hit);
}

void CourseMap::Build(const kr::Node* room, const kr::Vec3& cup) {
  cells_.clear();
  bool any = false;
  kr::Bounds box;
  if (room) Grow(room, any, box);
  // cells_ stays empty here, which DistanceToCup and Waypoints test for.
  if (!any) return;
  origin_ = {box.min.x, box.min.z};
  nx_ = std::max(1, static_cast<int>(std::ceil((box.max.x - box.min.x) / kCell)));
  nz_ = std::max(1, static_cast<int>(std::ceil((box.max.z - box.min.z) / kCell)));
  top_ = box.max.y + 1;
  cells_.assign(static_cast<size_t>(nx_ * nz_), Cell{});
  for (int i = 0; i < nx_ * nz_; ++i) {
    kr::Vec3 c = Centre(i);
    // The highest ground there, looking past ceilings, tabletops and shelves that are no ground.
    float from = top_;
    for (int layer = 0; layer < 8; ++layer) {
      kr::RaycastHit hit;
      if (!kr::Physics::Raycast(kr::Vec3(c.x, from, c.z), kr::Vec3(0, -1, 0), from - box.min.y + 2, kSolid, hit)) break;
      if (const GroundKind* kind = hit.node ? Grounds::FromTag(hit.node->tag) : nullptr) {
        Cell& cell = cells_[static_cast<size_t>(i)];
        cell.height = hit.point.y;
        cell.ground = true;
        cell.water = kind->pond;
        break;
      }
      // Starts the next ray just under the surface found, so that it is not hit again.
      from = hit.point.y - 0.01f;
    }
  }
  int start = IndexAt(cup);
  if (start < 0) return;
  // The cup cell is open whatever the ray saw down its hole.
  cells_[static_cast<size_t>(start)].ground = true;
  cells_[static_cast<size_t>(start)].height = cup.y;
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  cells_[static_cast<size_t>(start)].distance = 0;
  open.push({0, start});
  while (!open.empty()) {
    auto [d, i] = open.top();
    open.pop();
    // A shortened cell is pushed again rather than updated in the queue, so outdated, longer
    // entries turn up and are dropped here.
    if (d > cells_[static_cast<size_t>(i)].distance) continue;
    int ix = i % nx_, iz = i / nx_;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dz) continue;
        int jx = ix + dx, jz = iz + dz;
        if (jx < 0 || jz < 0 || jx >= nx_ || jz >= nz_) continue;
        int j = jz * nx_ + jx;
        float step = (dx && dz) ? kCell * 1.41421356f : kCell;
        if (cells_[static_cast<size_t>(j)].water) step *= kWaterCost;
        float nd = d + step;
        // The cheap comparison comes first, so the raycast in Open is spent only on steps that
        // would shorten a distance.
        if (nd >= cells_[static_cast<size_t>(j)].distance || !Open(i, j)) continue;
        cells_[static_cast<size_t>(j)].distance = nd;
        // The search runs away from the cup, so i is the cell nearer to it.
        cells_[static_cast<size_t>(j)].next = i;
        open.push({nd, j});
      }
  }
}

int CourseMap::CellFor(const kr::Vec3& ball) const {
  int best = -1;
  float bestGap = 1e9f;
  int ix = static_cast<int>(std::floor((ball.x - origin_.x) / kCell));
  int iz = static_cast<int>(std::floor((ball.z - origin_.y) / kCell));
  // The ball's own cell, or the nearest mapped one beside it on its level (a ball against a wall).
  for (int dz = -2; dz <= 2; ++dz)
    for (int dx = -2; dx <= 2; ++dx) {
      int jx = ix + dx, jz = iz + dz;
      if (jx < 0 || jz < 0 || jx >= nx_ || jz >= nz_) continue;
      int j = jz * nx_ + jx;
      const Cell& c = cells_[static_cast<size_t>(j)];
      // Expects the ball's centre about 0.5 above its ground: a cell at height 2 accepts ball.y
      // from 1.5 to 3.5, which keeps out floors above or below.
      if (!c.ground || c.distance >= kOffMap || std::fabs(c.height + 0.5f - ball.y) > 1.0f) continue;
      float gap = glm::length(kr::Vec2(Centre(j).x - ball.x, Centre(j).z - ball.z));
      if (gap < bestGap) {
        bestGap = gap;
        best = j;
      }
    }
  return best;
}

float CourseMap::DistanceToCup(const kr::Vec3& ball) const {
  if (cells_.empty()) return kOffMap;
  int i = CellFor(ball);
  if (i < 0) return kOffMap;
  kr::Vec3 c = Centre(i);
  return cells_[static_cast<size_t>(i)].distance + glm::length(kr::Vec2(c.x - ball.x, c.z - ball.z));
}

// Follows the next links and adds a cell each time the remaining distance has dropped by another
// step. From 20 with step 5, the first point is the first cell at 15 or less, the second at 10 or
// less. Pond cells count with their raised cost.
std::vector<kr::Vec3> CourseMap::Waypoints(const kr::Vec3& ball, float step, int count) const {
  std::vector<kr::Vec3> out;
  int i = cells_.empty() ? -1 : CellFor(ball);
  if (i < 0) return out;
  float start = cells_[static_cast<size_t>(i)].distance;
  float want = step;
  while (i >= 0 && static_cast<int>(out.size()) < count) {
    if (start - cells_[static_cast<size_t>(i)].distance >= want) {
      out.push_back(Centre(i));
      want += step;
    }
    if (cells_[static_cast<size_t>(i)].next < 0) {
      // The chain ends at the cup, which is added even when less than a full step remains, unless
      // it was just added above.
      if (out.empty() || glm::distance(out.back(), Centre(i)) > 0.1f) out.push_back(Centre(i));
      break;
    }
    i = cells_[static_cast<size_t>(i)].next;
  }
  return out;
}
