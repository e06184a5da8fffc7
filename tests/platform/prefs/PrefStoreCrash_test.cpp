// The preference file after the game is killed mid-save: batches whole or absent, nothing lost.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "PrefTestSupport.h"
#include "platform/prefs/PrefBatch.h"
#include "platform/prefs/PrefStore.h"

namespace kr::test {
namespace {

constexpr int kKeysPerBatch = 40;

std::string Key(int i) { return "slot" + std::to_string(i); }

// Runs in the child until it is killed: batch after batch, each writing one generation to every
// key, and after each commit tells the parent which generation has landed.
[[noreturn]] void WriteGenerationsForever(const std::filesystem::path& dir, int ackFd) {
  Log::SetStderrEnabled(false);
  PrefStore store;
  if (store.Open(dir) != PrefStore::OpenResult::Opened) _exit(3);
  for (int generation = store.GetInt("generation", 0) + 1;; ++generation) {
    PrefBatch batch(store);
    for (int i = 0; i < kKeysPerBatch; ++i) store.SetInt(Key(i), generation);
    store.SetString("label", "generation " + std::to_string(generation));
    store.SetInt("generation", generation);
    if (!batch.Commit()) _exit(4);
    if (write(ackFd, &generation, sizeof generation) != sizeof generation) _exit(5);
  }
}

using PrefStoreCrashTest = PrefTest;

TEST_F(PrefStoreCrashTest, KilledWritersLeaveWholeBatchesAndLoseNothingCommitted) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(5, 250);

  int lastSeen = 0;
  int roundsThatWrote = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ack[0]);
      WriteGenerationsForever(dir, ack[1]);
    }
    close(ack[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with exit code " << WEXITSTATUS(status);

    int acknowledged = 0;
    for (int g; read(ack[0], &g, sizeof g) == sizeof g;) acknowledged = g;
    close(ack[0]);

    PrefStore store;
    ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened) << "the killed writer left a file we cannot use";
    const int generation = store.GetInt("generation", 0);
    EXPECT_GE(generation, acknowledged) << "a committed batch was lost";
    EXPECT_GE(generation, lastSeen) << "the generation went backwards";
    if (generation == 0) {
      EXPECT_EQ(store.Count(), 0) << "keys without their batch";
    } else {
      for (int i = 0; i < kKeysPerBatch; ++i) ASSERT_EQ(store.GetInt(Key(i), -1), generation) << Key(i);
      EXPECT_EQ(store.GetString("label"), "generation " + std::to_string(generation));
      EXPECT_EQ(store.Count(), kKeysPerBatch + 2);
    }
    if (generation > lastSeen) ++roundsThatWrote;
    lastSeen = generation;
  }
  EXPECT_TRUE(MovedAsideFiles().empty());
  // Guards against a writer that never got to commit, which would make the checks above empty.
  EXPECT_GE(roundsThatWrote, 10) << "last generation " << lastSeen;
}

}  // namespace
}  // namespace kr::test
