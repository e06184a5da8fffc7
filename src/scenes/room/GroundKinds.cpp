/*
 * Looks up ground kinds in one constant table, by enum value or by file name, and hands out
 * pointers into it, or null when no row matches.
 */
#include "scenes/room/GroundKinds.h"

namespace room {

namespace {
constexpr GroundKind kKinds[] = {
    {Ground::Fairway, "fairway", "Normal", "wood"}, {Ground::Green, "green", "Green", "puttingMat"},
    {Ground::Rough, "rough", "Soft", "rug"},        {Ground::Bunker, "bunker", "Sink", "sand"},
    {Ground::Water, "water", "Water", "water"},
};
}  // namespace

const GroundKind* GroundKinds::Of(Ground g) {
  for (const GroundKind& k : kKinds)
    if (k.ground == g) return &k;
  return nullptr;
}

const GroundKind* GroundKinds::FromFileName(const std::string& name) {
  for (const GroundKind& k : kKinds)
    if (name == k.fileName) return &k;
  return nullptr;
}

std::string GroundKinds::FileNames() {
  std::string out;
  // The comma is added only once something is written, so the list never starts with one.
  for (const GroundKind& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.fileName);
  return out;
}

}  // namespace room
