// The real game in a window on SDL's offscreen driver: it boots, runs no faster than its target
// frame rate without vsync, and shuts down cleanly (exit 0) when asked to quit.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/window/VsyncMonitor.h"

namespace fs = std::filesystem;

TEST(WindowLoop, BootsPacesItselfWithoutVsyncAndQuitsCleanly) {
  fs::path dir = fs::temp_directory_path() / ("kr_window_loop_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string dataDir = dir.string();
    ::execl(KR_BINARY, KR_BINARY, "--data-dir", dataDir.c_str(), "--size", "320x180", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Until the first frame is shown (a busy machine, or the sanitizers, may take a while to get there; the
  // sound opens right after it), then a while of frames: a SIGTERM before SDL has the window would end
  // the game rather than ask it to quit.
  auto logText = [&] {
    std::ifstream in(dir / "kestrune.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  for (int i = 0; i < 300 && logText().find("Audio: output open") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // SDL turns SIGTERM into a quit event, as closing the window does.
  ::kill(pid, SIGTERM);
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 100 && done == 0; ++i) {
    done = ::waitpid(pid, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (done == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    FAIL() << "the game did not quit within 10 s of being asked";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::ifstream in(dir / "kestrune.log");
  std::stringstream log;
  log << in.rdbuf();
  std::string text = log.str();
  EXPECT_NE(text.find("Window: 320 x 180"), std::string::npos) << text;
  std::smatch m;
  std::regex stats(R"(Window: (\d+) frames in ([0-9.]+) s \(([0-9.]+) a second\))");
  ASSERT_TRUE(std::regex_search(text, m, stats)) << text;
  int frames = std::stoi(m[1]);
  double seconds = std::stod(m[2]);
  EXPECT_GT(frames, 10) << "the loop ran";
  // An upper bound only: a busy machine may run slower, never faster. The first frames run
  // unpaced while the loop finds out whether the driver's vsync works.
  double allowed = 60.0 * (seconds + 0.1) + kr::VsyncMonitor::kSampleFrames;
  EXPECT_LE(frames, allowed) << "the limiter keeps the loop at the 60 frames a second target";
  EXPECT_NE(text.find("the limiter sleeps"), std::string::npos) << "the offscreen driver has no vsync";
  fs::remove_all(dir);
}
