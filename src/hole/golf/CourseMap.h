// How far the cup is from anywhere on the floor, going round walls and furniture: the golfer's sense of a room.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Node.h"

class CourseMap {
 public:
  static constexpr float kCell = 2.0f;
  // Distance given to a place the ball cannot roll from (a tabletop, outside the room).
  static constexpr float kOffMap = 1e4f;

  // Maps the grounds of the room below `room` by rays, then the distance of every cell from `cup`.
  void Build(const kr::Node* room, const kr::Vec3& cup);
  // The rolling distance to the cup from a resting ball at `ball`; kOffMap when no ground cell holds it.
  float DistanceToCup(const kr::Vec3& ball) const;
  // Points along the way from `ball` toward the cup, `step` apart (as far as the way is known).
  std::vector<kr::Vec3> Waypoints(const kr::Vec3& ball, float step, int count) const;
  bool Empty() const { return cells_.empty(); }

 private:
  struct Cell {
    bool ground = false;
    bool water = false;
    float height = 0;
    float distance = kOffMap;
    int next = -1;  // the neighbour one step nearer the cup
  };
  int IndexAt(const kr::Vec3& p) const;
  int CellFor(const kr::Vec3& ball) const;
  kr::Vec3 Centre(int index) const;
  bool Open(int a, int b) const;

  std::vector<Cell> cells_;
  kr::Vec2 origin_{0.0f};
  int nx_ = 0, nz_ = 0;
  float top_ = 0;
};
