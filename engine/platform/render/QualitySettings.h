// Graphics quality levels, switchable at run time; GL-free so headless runs can set and read them.
#pragma once
#include <string>

namespace kr {

class QualitySettings {
 public:
  // 0 low: light per vertex, no shadows; 1 medium: light per pixel, shadows; 2 high: softer shadows from a
  // finer map, and smoothed edges.
  static constexpr int kLevelCount = 3;

  static void SetQualityLevel(int level);  // clamped to 0..kLevelCount-1
  static int GetQualityLevel();
  static std::string LevelName(int level);

  static bool PixelLighting();
  static bool ShadowsEnabled();
  static int ShadowMapSize();
  // Edges smoothed by a pass over the finished picture.
  static bool SmoothEdges();
  // Taps of the shadow filter per side, each a hardware-filtered 2x2 comparison (2: a 2x2 grid of them).
  static int ShadowFilterSize();
};

}  // namespace kr
