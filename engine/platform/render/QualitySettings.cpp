/*
 * Keeps one level for the whole process and derives the lighting, shadow and edge settings from it
 * at each call, so a new level shows at the next query.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace kr {

namespace {
int gLevel = 0;
}

void QualitySettings::SetQualityLevel(int level) { gLevel = std::clamp(level, 0, kLevelCount - 1); }
int QualitySettings::GetQualityLevel() { return gLevel; }

// Unlike the setter, an out-of-range level is not clamped but gives an empty string.
std::string QualitySettings::LevelName(int level) {
  static const char* kNames[kLevelCount] = {"Low", "Medium", "High"};
  if (level < 0 || level >= kLevelCount) return "";
  return kNames[level];
}

bool QualitySettings::PixelLighting() { return gLevel >= 1; }
bool QualitySettings::ShadowsEnabled() { return gLevel >= 1; }
int QualitySettings::ShadowMapSize() { return gLevel >= 2 ? 1536 : 1024; }
bool QualitySettings::SmoothEdges() { return gLevel >= 2; }
int QualitySettings::ShadowFilterSize() { return gLevel >= 2 ? 2 : 1; }

}  // namespace kr
