// The grounds of a room and the physics layers of the game, in one table: how room files name a ground,
// the tag its surfaces carry for the ball's ground test, what the hole shows for it, how far a shot from it
// reaches, and its default surface. The room loader and the hole both read it; it knows neither of them.
#pragma once
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

enum class Ground { None, Fairway, Green, Rough, Bunker, Water };

struct GroundKind {
  Ground ground;
  const char* fileName;   // as written in room files
  const char* tag;        // what the ball's ground test reads
  const char* shownName;  // the name the hole shows while the ball lies on it
  int icon;               // which ground icon the hole shows; -1 hides them all
  float reach;            // share of the farthest aim distance a shot from it may reach
  bool locksAngle;        // the launch angle is held at 0 (putting)
  bool pond;              // the ball is out of play: the pond penalty
  const char* surface;    // the surface preset used when the object names none
};

class Grounds {
 public:
  static constexpr GroundKind kKinds[] = {
      {Ground::Fairway, "fairway", "Normal", "Fairway", 0, 1.0f, false, false, "wood"},
      {Ground::Green, "green", "Green", "Green", 3, 1.0f, true, false, "puttingMat"},
      {Ground::Rough, "rough", "Soft", "Rough", 1, 0.6f, false, false, "rug"},
      {Ground::Bunker, "bunker", "Sink", "Bunker", 2, 0.4f, false, false, "sand"},
      {Ground::Water, "water", "Water", "Pond", -1, 0.4f, false, true, "water"},
  };

  // Surfaces on these layers, and only these, take part in the ball's ground test.
  static constexpr int kGroundLayers[] = {3, 6, 8};
  static constexpr int kGroundLayer = kGroundLayers[0];  // where a room's grounds go unless they say
  static constexpr int kBallLayer = 7;
  static constexpr int kNoFadeLayer = 9;  // furniture that stays opaque when it hides the ball
  static constexpr int kMarkerLayer = 10;  // the hole's markers, drawn by their own camera

  static constexpr uint32_t kGroundMask = [] {
    uint32_t mask = 0;
    for (int layer : kGroundLayers) mask |= 1u << layer;
    return mask;
  }();

  // Null for Ground::None.
  static constexpr const GroundKind* Of(Ground g) {
    for (const GroundKind& k : kKinds)
      if (k.ground == g) return &k;
    return nullptr;
  }
  // Null for a tag that is no ground.
  static constexpr const GroundKind* FromTag(std::string_view tag) {
    for (const GroundKind& k : kKinds)
      if (tag == k.tag) return &k;
    return nullptr;
  }
  static constexpr const GroundKind* FromFileName(std::string_view name) {
    for (const GroundKind& k : kKinds)
      if (name == k.fileName) return &k;
    return nullptr;
  }
  static constexpr bool IsGroundLayer(int layer) {
    for (int l : kGroundLayers)
      if (l == layer) return true;
    return false;
  }

  // "fairway, green, ..." for messages.
  static std::string FileNames() {
    std::string out;
    for (const GroundKind& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.fileName);
    return out;
  }
  // "3, 6 or 8" for messages.
  static std::string GroundLayerNames() {
    std::string out;
    constexpr size_t n = std::size(kGroundLayers);
    for (size_t i = 0; i < n; ++i)
      out += (i == 0 ? "" : i + 1 == n ? " or " : ", ") + std::to_string(kGroundLayers[i]);
    return out;
  }
};
