#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace kr {

namespace {
int gLevel = 0;
}

void QualitySettings::SetQualityLevel(int level) { gLevel = std::clamp(level, 0, kLevelCount - 1); }
int QualitySettings::GetQualityLevel() { return gLevel; }

std::string QualitySettings::LevelName(int level) {
  static const char* kNames[kLevelCount] = {"Low", "Medium", "High"};
  if (level < 0 || level >= kLevelCount) return "";
  return kNames[level];
}

bool QualitySettings::PixelLighting() { return gLevel >= 1; }
bool QualitySettings::ShadowsEnabled() { return gLevel >= 1; }
int QualitySettings::ShadowMapSize() { return gLevel >= 2 ? 2048 : 1024; }
int QualitySettings::MsaaSamples() { return gLevel >= 2 ? 4 : 1; }
int QualitySettings::ShadowFilterSize() { return gLevel >= 2 ? 2 : 1; }

}  // namespace kr
