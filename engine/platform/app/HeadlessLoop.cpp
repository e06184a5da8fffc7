/*
 * Runs the game frame by frame without a window loop of its own, turning exceptions into a false
 * result with the reason in failure_. BootInto chains the work: Boot reaches the first screen,
 * then StartScene loads the wanted scene and runs one frame. An exception also sets broken_, after
 * which Step runs no more frames.
 */
#include "platform/app/HeadlessLoop.h"

#include <exception>

#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace kr {

bool HeadlessLoop::Step() {
  // Returning early keeps the first failure's text from being replaced by that of a later frame.
  if (broken_) return false;
  try {
    Engine::Get().Frame(kFrameSeconds);
    return true;
  } catch (const std::exception& e) {
    failure_ = "exception in frame " + std::to_string(Time::frameCount()) + ": " + e.what();
  } catch (...) {
    failure_ = "unknown exception in frame " + std::to_string(Time::frameCount());
  }
  broken_ = true;
  Log::Write(LogType::Exception, failure_);
  return false;
}

bool HeadlessLoop::Load(const std::string& name) {
  // A builder runs outside the frame here, so its exceptions are caught here too.
  try {
    SceneManager::Get().LoadScene(name);
    return true;
  } catch (const std::exception& e) {
    failure_ = "exception while building scene " + name + ": " + e.what();
  } catch (...) {
    failure_ = "unknown exception while building scene " + name;
  }
  broken_ = true;
  Log::Write(LogType::Exception, failure_);
  return false;
}

bool HeadlessLoop::Boot(const std::string& bootScene, const std::string& firstScreen) {
  SceneManager& sm = SceneManager::Get();
  // Having no boot scene is not a failure; there is just nothing to boot.
  if (!sm.HasScene(bootScene)) return true;
  if (!Load(bootScene)) return false;
  if (!sm.HasScene(firstScreen)) return Step();
  for (int i = 0; i < kBootFrameLimit; ++i) {
    if (!Step()) return false;
    // The name alone is not enough, as the first screen must also have finished loading.
    if (sm.GetActiveSceneName() == firstScreen && !sm.IsLoading()) return true;
  }
  // Running out of frames sets the reason but not broken_, so Step can still be called afterwards.
  failure_ = "the boot scene did not open " + firstScreen + " within " + std::to_string(kBootFrameLimit) +
             " frames (the active scene is \"" + sm.GetActiveSceneName() + "\")";
  return false;
}

bool HeadlessLoop::KnowsScene(const std::string& name) {
  SceneManager& sm = SceneManager::Get();
  if (sm.HasScene(name)) return true;
  std::string names;
  for (const std::string& n : sm.SceneNames()) names += (names.empty() ? "" : ", ") + n;
  failure_ = "unknown scene " + name + " (scenes: " + (names.empty() ? "none" : names) + ")";
  return false;
}

bool HeadlessLoop::BootInto(const std::string& startScene) {
  if (!Boot()) return false;
  if (startScene.empty()) return true;
  App::DirectStart(startScene);
  return StartScene(startScene);
}

bool HeadlessLoop::StartScene(const std::string& name) {
  // An unknown name is caught before Load, so it is reported with the list of scenes and does not
  // mark the loop broken.
  if (!KnowsScene(name)) return false;
  if (!Load(name)) return false;
  return Step();
}

}  // namespace kr
