// Graphics quality levels, switchable at run time; GL-free so headless runs can set and read them.
#pragma once
#include <string>

namespace kr {

class QualitySettings {
 public:
  // 0 low: no shadows; 1 medium: soft shadows; 2 high: soft shadows and 4x MSAA.
  static constexpr int kLevelCount = 3;

  static void SetQualityLevel(int level);  // clamped to 0..kLevelCount-1
  static int GetQualityLevel();
  static std::string LevelName(int level);

  static bool ShadowsEnabled();
  static int ShadowMapSize();
  static int MsaaSamples();  // 1 means no multisampling
  // Samples of the soft-shadow filter per side (3 means a 3x3 kernel of hardware 2x2 taps).
  static int ShadowFilterSize();
};

}  // namespace kr
