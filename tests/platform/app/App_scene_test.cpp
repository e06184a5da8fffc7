// The real binary's start: exit codes of the command line, the data folder, the log and settings files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Starts the built binary as a child process through the shell and judges it by its exit code, its
// two output streams and the files it leaves behind. SetUp gives the test an empty folder named
// after it, and the captured output, scripts, settings and data folders of the runs go below that
// folder. Run replaces out_ and err_, so the checks on one run have to stand before the next. The
// codes expected are 0 for a finished run, 2 for a wrong command line, and 1 for a failed script
// check or a wrong asset folder from the environment.
class AppBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name keeps the folders apart, so different tests can run at the same time in
    // separate processes without deleting each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("kestrune-app-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached TearDown; a log or store left by it could satisfy checks
    // meant for this run.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs the binary with `args` (and `env` before it); keeps stdout and stderr.
  int Run(const std::string& args, const std::string& env = "") {
    // `env` stands first, so it can hold variable assignments or a whole wrapper command. `args`
    // reaches the shell as it is, which is why callers put single quotes around the paths they
    // pass.
    std::string cmd = env + " '" KR_BINARY "' " + args + " >'" + (dir_ / "out").string() + "' 2>'" +
                      (dir_ / "err").string() + "'";
    // The call waits for the child, and `>` empties the old captures first, so both files are
    // complete and belong to this run when they are read.
    int status = std::system(cmd.c_str());
    out_ = Read(dir_ / "out");
    err_ = Read(dir_ / "err");
    // std::system gives a wait status, not the exit code, so the code has to be unpacked. A shell
    // that did not exit normally gives -1, which matches no code expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
  // search and not as an exception.
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
  std::string out_, err_;
};

}  // namespace

// Help that was asked for goes to stdout with code 0; the usage after a mistake goes to stderr
// with code 2.
TEST_F(AppBinaryTest, CommandLineMistakesExitWithTwoAndTheUsage) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(out_.find("usage: kestrune"), std::string::npos);
  EXPECT_EQ(Run("--no-such-flag"), 2);
  EXPECT_NE(err_.find("unknown argument '--no-such-flag'"), std::string::npos) << err_;
  EXPECT_NE(err_.find("usage: kestrune"), std::string::npos);
  EXPECT_EQ(Run("--headless --size big"), 2);
  EXPECT_NE(err_.find("--size takes WIDTHxHEIGHT"), std::string::npos) << err_;
  // The data folder is given so that this run does not fall back on the user's own one.
  EXPECT_EQ(Run("--headless --scene NoSuchScene --data-dir '" + (dir_ / "d").string() + "'"), 2);
  EXPECT_NE(err_.find("unknown scene NoSuchScene"), std::string::npos) << err_;
}

TEST_F(AppBinaryTest, AHeadlessRunUsesTheXdgFoldersAndReportsBadSettings) {
  std::filesystem::create_directories(dir_ / "config" / "kestrune");
  // The JSON is well formed and only the value is out of range. The temporary stream closes at the
  // end of the statement, so the file is fully written before the binary starts.
  std::ofstream(dir_ / "config" / "kestrune" / "settings.json") << R"({"window": {"height": -5}})";
  // As assignments in front of the command, both variables reach the child alone and leave the
  // test process unchanged.
  std::string env = "XDG_DATA_HOME='" + (dir_ / "data").string() + "' XDG_CONFIG_HOME='" + (dir_ / "config").string() + "'";
  EXPECT_EQ(Run("--headless --frames 10", env), 0) << err_;
  EXPECT_EQ(out_, "");  // a run without a script prints nothing
  std::filesystem::path data = dir_ / "data" / "kestrune";
  EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
  std::string log = Read(data / "kestrune.log");
  EXPECT_NE(log.find("Kestrune: data folder " + data.string()), std::string::npos) << log;
  // The report holds the file, the dotted key, the accepted range and the value found. It must
  // appear on stderr and in the log, while the run still ends with 0.
  std::string bad = (dir_ / "config" / "kestrune" / "settings.json").string() + ": window.height: expected 1 to 16384, got -5";
  EXPECT_NE(err_.find(bad), std::string::npos) << err_;
  EXPECT_NE(log.find(bad), std::string::npos) << log;
}

TEST_F(AppBinaryTest, AScenarioPrintsOnlyItsResultsAndLogsToTheDataFolder) {
  std::ofstream(dir_ / "s.scn") << "print \"hello\"\nget scene\nexpect frame == 99\n";
  int code = Run("--headless --seed 1 --data-dir '" + (dir_ / "d").string() + "' --script '" + (dir_ / "s.scn").string() + "'");
  EXPECT_EQ(code, 1);
  // The whole of stdout is compared, so a single log line straying into it would fail the test.
  EXPECT_EQ(out_, "hello\nscene = \"Title\"\nFAIL line 3: frame = 1, expected == 99\n");
  std::string log = Read(dir_ / "d" / "kestrune.log");
  EXPECT_NE(log.find((dir_ / "s.scn").string() + ":3: frame = 1, expected == 99"), std::string::npos) << log;
}

// The game still starts when its data folder cannot be made; it says why, and that nothing is kept.
TEST_F(AppBinaryTest, AFolderThatCannotBeCreatedStartsTheGameWithTheStoreInMemory) {
  const std::filesystem::path locked = dir_ / "locked";
  std::filesystem::create_directories(locked);
  // Read and search rights without write: the game can look into the folder, but making a folder
  // in it is denied.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // The value is read back in the same run, which shows that the store in memory really takes
  // writes.
  std::ofstream(dir_ / "s.scn") << "pref set-int Coin 5\nexpect pref.int Coin == 5\n";
  // Root would write anyway: run the game without the right to ignore file permissions.
  const std::string obeyPermissions = "setpriv --bounding-set=-dac_override,-dac_read_search,-fowner --";
  // The wrapper takes the place of `env`; its closing `--` ends setpriv's own options, so the
  // binary after it is the command to run.
  int code = Run("--headless --data-dir '" + (locked / "kestrune").string() + "' --script '" +
                     (dir_ / "s.scn").string() + "'",
                 obeyPermissions);
  // The rights come back before the checks, so TearDown can clear the folder whatever the run left
  // in it.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  EXPECT_EQ(code, 0) << err_;
  EXPECT_NE(err_.find("Permission denied"), std::string::npos) << err_;
  // The first cause has to be shown, not the later error of opening a file in a folder that was
  // never made.
  EXPECT_EQ(err_.find("No such file"), std::string::npos) << err_;
  EXPECT_NE(err_.find("progress will not be kept"), std::string::npos) << err_;
  EXPECT_FALSE(std::filesystem::exists(locked / "kestrune"));
}

TEST_F(AppBinaryTest, TheAssetsComeFromTheFlagOrTheEnvironmentAndAWrongChoiceIsNamed) {
  std::filesystem::path empty = dir_ / "empty";
  std::filesystem::create_directories(empty);
  std::string data = " --data-dir '" + (dir_ / "d").string() + "'";
  // The same empty folder gives 2 when the flag names it and 1 when the variable does, and each
  // message names the source of the choice.
  EXPECT_EQ(Run("--headless --frames 1 --assets '" + empty.string() + "'" + data), 2);
  EXPECT_NE(err_.find("--assets " + empty.string() + ": no settings.json there"), std::string::npos) << err_;
  EXPECT_EQ(Run("--headless --frames 1" + data, "KESTRUNE_ASSETS='" + empty.string() + "'"), 1);
  EXPECT_NE(err_.find("$KESTRUNE_ASSETS=" + empty.string()), std::string::npos) << err_;

  // A folder of its own with the settings whose defaults the run then uses.
  std::filesystem::path own = dir_ / "own";
  std::filesystem::create_directories(own);
  // This one file is enough for a folder to be accepted and for three headless frames to run.
  std::filesystem::copy_file(std::filesystem::path(KR_ASSET_DIR) / "settings.json", own / "settings.json");
  EXPECT_EQ(Run("--headless --frames 3 --assets '" + own.string() + "'" + data), 0) << err_;
  std::string log = Read(dir_ / "d" / "kestrune.log");
  // The log shows the resolved path, which differs from `own` when the temporary folder is reached
  // through a symbolic link.
  EXPECT_NE(log.find("assets " + std::filesystem::weakly_canonical(own).string()), std::string::npos) << log;
}
