// The application: command line, data folder, log file, settings, and the choice of main loop.
#pragma once
#include <filesystem>
#include <functional>

#include "platform/app/CommandLine.h"

namespace kr {

class App {
 public:
  // A main loop that another module provides; returns the process's exit code. When it runs, the
  // data folder, log file, settings (Settings::Current) and prefs are set up and the seed is sown.
  using Runner = std::function<int(const AppOptions& options)>;

  // `registerGame` registers the game's classes and scenes once the engine's are and the asset
  // folder is known (scenes are found among the assets).
  static int Main(int argc, char** argv, const std::function<void()>& registerGame = {});

  // The windowed game; registered at start-up by the module that owns the window.
  static void SetWindowedRunner(Runner runner);
  // The built-in golfer for --golf SCENE.
  static void SetGolfRunner(Runner runner);
  // Told the scene --scene starts in, after the boot and before the scene loads, so the game can set up
  // what a player's way into it would have set (which hole of which course it is).
  static void SetDirectStart(std::function<void(const std::string& scene)> hook);
  static void DirectStart(const std::string& scene);

  // The data folder of this run, once Main has resolved it.
  static const std::filesystem::path& DataDir();

  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;
  static constexpr int kExitUsage = 2;

 private:
  static int RunHeadless(const AppOptions& options);
};

}  // namespace kr
