/*
 * Runs the game over and over as a child process that saves rising generation numbers, kills it at
 * a random moment, and checks what the store then holds. In a round, WriteScript prepares the
 * saves, Launch starts the child with its output on a pipe, ReadSaves follows the reports, and
 * CheckStore compares the store with the last one. The generation found there is where the next
 * round begins. A damaged or lost save ends the test early, and the counts come back to the
 * caller.
 */
#include "diagnostics/KillTest.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/GlobalDatas.h"

namespace diagnostics {

namespace {

namespace fs = std::filesystem;
constexpr int kGenerationsPerRun = 400;  // far more than a run lives to save
constexpr int kValueRange = 1000;        // stored values stay in what the game could write

// Generation 999 is stored as 999, 1000 as 0 and 1001 as 1, so a stored value has to be compared
// through this function too.
int ValueOf(int64_t generation) { return static_cast<int>(generation % kValueRange); }

// Nine scores and the coin count get the same value in one save, so a store that mixes two saves
// shows up as unequal numbers. The print follows Save, which makes a printed generation a promise
// that it was stored.
void WriteScript(const fs::path& file, int64_t first) {
  std::ofstream out(file);
  for (int64_t g = first; g < first + kGenerationsPerRun; ++g) {
    const int v = ValueOf(g);
    for (int hole = 0; hole < 9; ++hole) out << "set GlobalDatas.freeplay_results[" << hole << "].score " << v << "\n";
    out << "set GlobalDatas.coin_count " << v << "\ncall GlobalDatas.Save\nprint saved " << g << "\n";
  }
}

struct Child {
  pid_t pid = -1;
  int out = -1;
};

// Gives the child's pid and the read end of its output pipe; a pid of 0 or less means it could not
// be started.
Child Launch(const KillTestOptions& o, const fs::path& script) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    execl(o.binary.c_str(), o.binary.c_str(), "--headless", "--seed", "1", "--data-dir", o.dataDir.c_str(), "--script",
          script.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves without flushing the output buffers copied from
    // the parent.
    _exit(127);
  }
  // The parent must drop its own write end, or read would never report the end of the output after
  // the child dies.
  close(pipeFds[1]);
  return {pid, pipeFds[0]};
}

// Reads what the child printed so far (waiting at most `waitMs`); updates the last generation seen.
bool ReadSaves(int fd, std::string& pending, int64_t& last, int64_t& count, int waitMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return true;
  char buf[4096];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n <= 0) return false;
  pending.append(buf, static_cast<size_t>(n));
  // Only whole lines are taken; a line cut off by the buffer's end waits in pending for the next
  // read.
  for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
    const std::string line = pending.substr(0, nl);
    if (line.rfind("saved ", 0) == 0) {
      last = std::stoll(line.substr(6));
      ++count;
    }
  }
  return true;
}

// Opens and loads the store as the game does; the generation it holds, or -1 when it is damaged.
int64_t CheckStore(const KillTestOptions& o, int64_t lastReported, KillTestCounts& c, int kill) {
  int warnings = 0;
  std::string firstWarning;
  // Listens during both opening and loading, since a warning from either marks the records as
  // damaged.
  const int token = kr::Log::Subscribe([&](const std::string& m, const std::string&, kr::LogType t) {
    if (t == kr::LogType::Warning || t == kr::LogType::Error) {
      if (!warnings++) firstWarning = m;
    }
  });
  const bool opened = kr::Prefs::Open(o.dataDir) == kr::PrefStore::OpenResult::Opened;
  GlobalDatas::ResetForTests();
  GlobalDatas::Load();
  kr::Log::Unsubscribe(token);
  auto problem = [&](const std::string& what) {
    if (c.firstProblem.empty()) c.firstProblem = "kill " + std::to_string(kill) + ": " + what;
  };
  if (opened) c.storesOpened++;
  else problem("the store did not open as it was");
  const int coin = GlobalDatas::coin_count;
  bool whole = warnings == 0;
  for (const auto& r : GlobalDatas::freeplay_results) whole = whole && r.score == coin;
  kr::Prefs::Close();
  if (!whole) {
    c.damagedRecords++;
    problem(warnings ? "loading warned: " + firstWarning : "the records hold more than one generation");
    return -1;
  }
  // The save in flight at the kill may have landed too; anything older than the last report is a loss.
  if (lastReported == 0 && coin == 0) return 0;
  // With 41 last reported, a stored 41 or 42 is accepted and returned, while 40 counts as a lost
  // save.
  if (coin == ValueOf(lastReported)) return lastReported;
  if (coin == ValueOf(lastReported + 1)) return lastReported + 1;
  c.lostSaves++;
  problem("stored generation " + std::to_string(coin) + ", last reported " + std::to_string(lastReported));
  return -1;
}

}  // namespace

KillTestCounts RunKillTest(const KillTestOptions& o, std::ostream& progress) {
  KillTestCounts c;
  std::error_code ec;
  fs::remove_all(o.dataDir, ec);
  fs::create_directories(o.dataDir);
  const fs::path script = o.dataDir.parent_path() / (o.dataDir.filename().string() + "-save-loop.scn");
  std::mt19937 random(o.seed);
  std::uniform_int_distribution<int> delay(0, o.maxDelayMs);
  kr::Log::SetStderrEnabled(false);
  int64_t stored = 0;  // the generation the store holds
  for (int round = 1; round <= o.kills; ++round) {
    WriteScript(script, stored + 1);
    Child child = Launch(o, script);
    if (child.pid <= 0) {
      c.firstProblem = "cannot start " + o.binary.string();
      break;
    }
    std::string pending;
    // If the kill comes before any report, the store must still hold the previous round's
    // generation or the one after it.
    int64_t last = stored;
    int64_t before = c.savesReported;
    // Up to the first save (the start takes a while), then a random moment later.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (c.savesReported == before && std::chrono::steady_clock::now() < giveUp)
      if (!ReadSaves(child.out, pending, last, c.savesReported, 50)) break;
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay(random));
    while (std::chrono::steady_clock::now() < killAt)
      if (!ReadSaves(child.out, pending, last, c.savesReported, 1)) break;
    ::kill(child.pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so it cannot be writing while the store is checked.
    waitpid(child.pid, &status, 0);
    // Whatever was printed before the kill was reported saved.
    {
      // Output left in the pipe outlives the child and has to be counted. If 5 was the last seen
      // but 6 to 8 are still unread, a store holding 8 would otherwise be taken for a lost save.
      char buf[4096];
      ssize_t n;
      while ((n = read(child.out, buf, sizeof buf)) > 0) pending.append(buf, static_cast<size_t>(n));
      for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
        const std::string line = pending.substr(0, nl);
        if (line.rfind("saved ", 0) == 0) {
          last = std::stoll(line.substr(6));
          ++c.savesReported;
        }
      }
    }
    close(child.out);
    c.kills++;
    if (c.savesReported > before) c.killedWhileSaving++;
    const int64_t now = CheckStore(o, last, c, round);
    if (now < 0) break;
    stored = now;
    if (round % 100 == 0) progress << "kills " << round << ", saves reported " << c.savesReported << "\n" << std::flush;
  }
  kr::Log::SetStderrEnabled(true);
  fs::remove(script, ec);
  return c;
}

}  // namespace diagnostics
