// The command line: what kestrune was asked to do.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kr {

struct AppOptions {
  bool help = false;
  bool headless = false;
  bool render = false;
  bool fullscreen = false;
  bool debug = false;    // debug mode whatever the settings say
  bool verbose = false;  // every log line to the terminal too, not just warnings and errors
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assetDir;
  std::optional<std::filesystem::path> script;
  std::optional<uint32_t> seed;
  std::optional<int> width, height;  // --size
  std::optional<int64_t> frames;     // a headless run without a script stops after this many
  std::optional<int> measureSeconds;  // windowed: print what frames cost over this long, then quit
  std::string scene;                 // start here after the boot
  std::string golfScene;
};

class CommandLine {
 public:
  // Flags take their value as the next argument or after '=' (--seed 3, --seed=3). On a bad
  // command line returns false with `error` saying which argument and why.
  static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
  static std::string Usage();
};

}  // namespace kr
