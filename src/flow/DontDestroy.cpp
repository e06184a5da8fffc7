/*
 * Runs the start-up steps in a fixed order: the quality level is set before the title loads, and
 * the node is marked persistent before the load that would otherwise take it away with its scene.
 */
#include "flow/DontDestroy.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"

void DontDestroy::Start() {
  kr::Engine::Get().targetFrameRate = 60;
  int stored = kr::Prefs::GetInt("Quality", 0);
  // A stored -1 becomes 0 and a value past the end becomes kLevelCount - 1.
  int level = std::clamp(stored, 0, kr::QualitySettings::kLevelCount - 1);
  if (level != stored)
    kr::Log::Warning("DontDestroy: stored \"Quality\" is " + std::to_string(stored) + ", not a quality level; using " +
                     std::to_string(level));
  kr::QualitySettings::SetQualityLevel(level);
  kr::SceneManager::Get().DontDestroyOnLoad(GetNode());
  kr::SceneManager::Get().LoadScene("Title");
}

KR_REGISTER(DontDestroy) {
  kr::RegisterClass<DontDestroy>("DontDestroy");
}
