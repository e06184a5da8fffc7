// The terminal a player started the game from gets warnings and errors; the log file gets every line,
// and --verbose gives the terminal every line too.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buf;
  while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out += buf.data();
  pclose(pipe);
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(LogTerminal, PlainLinesGoToTheFileAndOnlyWithVerboseToTheTerminal) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kestrune-log-terminal";
  // A broken settings file is an error for the terminal; the boot's own lines are plain ones.
  const std::filesystem::path config = dir / "config";
  const std::string base = "XDG_CONFIG_HOME=" + config.string() + " " + KR_BINARY +
                           " --headless --frames 3 --data-dir " + (dir / "data").string();
  struct Case {
    const char* flags;
    bool plainOnTerminal;
  };
  for (const Case c : {Case{"", false}, Case{" --verbose", true}}) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(config / "kestrune");
    std::ofstream(config / "kestrune" / "settings.json") << "{broken";
    std::string terminal = RunCommand(base + c.flags + " 2>&1 >/dev/null");
    std::string file = ReadFile(dir / "data" / "kestrune.log");
    EXPECT_NE(file.find("data folder"), std::string::npos) << "the log file has the plain lines\n" << file;
    EXPECT_EQ(terminal.find("data folder") != std::string::npos, c.plainOnTerminal) << c.flags << "\n" << terminal;
    EXPECT_NE(terminal.find("[Error] Settings: "), std::string::npos) << "errors reach the terminal\n" << terminal;
    EXPECT_NE(file.find("[Error] Settings: "), std::string::npos) << "... and the file\n" << file;
  }
  std::filesystem::remove_all(dir);
}
