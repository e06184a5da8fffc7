/*
 * Starts the program, chooses a main loop and puts the global services back when it ends. Main
 * parses the arguments, finds the assets, registers the engine and then the game, sets up data
 * folder, log, settings, prefs and random seed, and only then runs the golfer, the headless loop
 * or the windowed one. The golfer and the window come from other modules, which must have set
 * their runners in the shared static state before Main chooses. A headless run is driven by a
 * scenario file or stepped frame by frame.
 */
#include "platform/app/App.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>

#include "platform/app/DataFolder.h"
#include "platform/app/EngineRegistration.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/app/LogRecorder.h"
#include "platform/app/OffscreenView.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/Settings.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"

namespace kr {

namespace {

struct AppState {
  App::Runner windowed;
  App::Runner golf;
  std::function<void(const std::string&)> directStart;
  std::filesystem::path dataDir;
  // Lives in Main from its first moment, so log.count sees every line of the run.
  LogRecorder* log = nullptr;
};

// A function-local static, so any registration call can set a runner before Main asks for it.
AppState& State() {
  static AppState s;
  return s;
}

// The handler does no more than set this flag, as little else is allowed inside a signal handler;
// the headless loop reads it between frames.
volatile std::sig_atomic_t gStopRequested = 0;
extern "C" void OnStopSignal(int) { gStopRequested = 1; }

}  // namespace

void App::SetWindowedRunner(Runner runner) { State().windowed = std::move(runner); }
void App::SetGolfRunner(Runner runner) { State().golf = std::move(runner); }
void App::SetDirectStart(std::function<void(const std::string&)> hook) { State().directStart = std::move(hook); }
void App::DirectStart(const std::string& scene) {
  if (State().directStart) State().directStart(scene);
}
const std::filesystem::path& App::DataDir() { return State().dataDir; }

int App::Main(int argc, char** argv, const std::function<void()>& registerGame) {
  // argv[0], the program's name, is skipped, so argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  AppOptions options;
  std::string error;
  if (!CommandLine::Parse(args, options, error)) {
    std::cerr << "kestrune: " << error << "\n" << CommandLine::Usage();
    return kExitUsage;
  }
  // Answered before the assets are looked for, so the help prints even where there are none.
  if (options.help) {
    std::cout << CommandLine::Usage();
    return kExitOk;
  }

  std::filesystem::path assets = AssetFolder::Resolve(options.assetDir, error);
  if (assets.empty()) {
    std::cerr << "kestrune: " << error << "\n";
    // A folder named on the command line that fails is a usage error (2); a failed search without
    // one is an ordinary failure (1).
    return options.assetDir ? kExitUsage : kExitFailed;
  }
  AssetFolder::SetRoot(assets);
  RegisterEngine();
  if (registerGame) registerGame();

  AppState& state = State();
  // A local, so it unsubscribes before the log's own statics go away on any way out.
  LogRecorder recorder;
  state.log = &recorder;
  // Headless runs are silent whatever the machine has.
  if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);

  // Kept even if the folder cannot be made, so DataDir() gives the resolved path in either case.
  state.dataDir = DataFolder::Resolve(options.dataDir);
  // Without a data folder the game still runs: its store stays in memory, as for a read-only one.
  const bool haveFolder = DataFolder::Ensure(state.dataDir, error);
  // A player who started the game from a terminal sees what went wrong there; the file keeps the rest.
  Log::SetStderrVerbose(options.verbose);
  if (haveFolder) {
    Log::SetFile(state.dataDir / DataFolder::kLogFileName);
    Log::Info("Kestrune: data folder " + state.dataDir.string() + ", assets " + assets.string());
  } else {
    Log::Error("Kestrune: " + error + "; progress will not be kept in this run");
  }

  Settings settings = Settings::Load(Settings::DefaultsFile(), DataFolder::ConfigFolder() / "settings.json");
  // The options go over the loaded values before SetCurrent, so readers of Settings::Current see
  // the command line's choices.
  settings.ApplyOptions(options);
  Settings::SetCurrent(settings);
  // The advert network behaves as this run's settings say.
  HouseAdNetwork::Get().Reset();

  if (haveFolder) Prefs::Open(state.dataDir);
  // This tests whether a seed was given, not its value, so --seed 0 repeats a run like any other
  // seed.
  Random::InitState(options.seed ? *options.seed : std::random_device{}());

  int code = kExitOk;
  // Comes before the headless test, so --golf together with --headless runs the golfer, which gets
  // the options and can see both.
  if (!options.golfScene.empty()) {
    if (state.golf) {
      code = state.golf(options);
    } else {
      std::cerr << "kestrune: the golfer is not available in this build\n";
      code = kExitFailed;
    }
  } else if (options.headless) {
    code = RunHeadless(options);
  } else if (state.windowed) {
    code = state.windowed(options);
  } else {
    std::cerr << "kestrune: windowed mode not available in this build\n";
    code = kExitFailed;
  }

  // The engine is reset while prefs and the log file are still open, so work done during its
  // teardown can still reach them.
  Engine::Get().Reset();
  Prefs::Close();
  Log::SetFile({});
  Log::SetStderrVerbose(true);
  // The recorder is a local of this function, so the shared pointer must not outlive it.
  state.log = nullptr;
  return code;
}

int App::RunHeadless(const AppOptions& options) {
  HeadlessLoop loop;
  Input::Install();
  std::unique_ptr<OffscreenView> view;
  if (options.render) {
    const Settings& s = Settings::Current();
    std::string error;
    view = OffscreenView::Create(s.window.width, s.window.height, error);
    if (!view) {
      std::cerr << "kestrune: --render: cannot render offscreen: " << error << "\n";
      Log::Error("cannot render offscreen: " + error);
      return kExitFailed;
    }
    Input::SetScreenSize(s.window.width, s.window.height);
  }
  // Checked before the boot, so a mistyped name ends at once with the list of known scenes.
  if (!options.scene.empty() && !SceneManager::Get().HasScene(options.scene)) {
    std::string names;
    for (const std::string& n : SceneManager::Get().SceneNames()) names += (names.empty() ? "" : ", ") + n;
    std::cerr << "kestrune: --scene: unknown scene " << options.scene << " (scenes: " << (names.empty() ? "none" : names)
              << ")\n";
    return kExitUsage;
  }
  // Captures the loop and options by reference and so must not outlive this call; the scenario
  // runner that receives it is a local too.
  auto start = [&](std::string& failure) {
    if (!loop.BootInto(options.scene)) {
      failure = loop.Failure();
      return false;
    }
    return true;
  };

  // A script returns from here, before the signal handlers are installed, so the stop flag plays
  // no part in it.
  if (options.script) {
    ScenarioRunner runner(loop, State().log, std::cout);
    runner.SetStart(start);
    if (view)
      runner.SetScreenshot(
          [&](const std::filesystem::path& file, std::string& error) { return view->Screenshot(file, error); });
    return runner.RunFile(*options.script);
  }

  std::string failure;
  if (!start(failure)) {
    Log::Error(failure);
    return kExitFailed;
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  // Without --frames the loop runs until a signal or a failed step; --frames 0 boots and takes no
  // step. A stop by signal counts as success.
  for (int64_t frame = 0; !gStopRequested && (!options.frames || frame < *options.frames); ++frame)
    if (!loop.Step()) return kExitFailed;
  return kExitOk;
}

}  // namespace kr
