/*
 * Runs a batch of jobs in forked children and gathers their results as raw bytes. Each child
 * computes into its own buffer and sends it through a pipe; the parent reads it into the job's
 * slot, then collects the exit status.
 */
#include "hole/golf/ForkPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {
bool gInChild = false;

// A pipe may deliver a result in pieces, so this reads on until `size` bytes are in. End of data
// before that means the child stopped early, and gives false.
bool ReadAll(int fd, char* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

void WriteAll(int fd, const char* data, size_t size) {
  size_t put = 0;
  while (put < size) {
    ssize_t n = write(fd, data + put, size - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    put += static_cast<size_t>(n);
  }
}
}  // namespace

bool ForkPool::InChild() { return gInChild; }

std::vector<bool> ForkPool::Run(int count, int workers, size_t size, void* results,
                                const std::function<void(int, void*)>& work) {
  // Starts all false, so jobs never started after a failed pipe or fork count as failed.
  std::vector<bool> ok(static_cast<size_t>(count), false);
  char* base = static_cast<char*>(results);
  struct Running {
    pid_t pid;
    int fd;
    int index;
  };
  std::vector<Running> running;
  // Nothing buffered may be written twice, once by each process.
  std::cout.flush();
  std::fflush(nullptr);
  // Reads before waiting: a child with more data than the pipe holds blocks until someone reads,
  // so waiting first could hang both.
  auto reap = [&](const Running& r) {
    bool got = ReadAll(r.fd, base + static_cast<size_t>(r.index) * size, size);
    close(r.fd);
    int status = 0;
    while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
    }
    ok[static_cast<size_t>(r.index)] = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  for (int i = 0; i < count; ++i) {
    // Waits for the oldest child, not the first to finish. `workers` must be at least 1.
    if (static_cast<int>(running.size()) >= workers) {
      reap(running.front());
      running.erase(running.begin());
    }
    int fds[2];
    if (pipe(fds) != 0) {
      kr::Log::Error("golfer: cannot make a pipe: " + std::string(std::strerror(errno)));
      break;
    }
    pid_t pid = fork();
    if (pid < 0) {
      kr::Log::Error("golfer: cannot fork: " + std::string(std::strerror(errno)));
      close(fds[0]);
      close(fds[1]);
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      gInChild = true;
      // The child only computes: no log lines, no stored data, no exit handlers.
      kr::Prefs::Store().LeaveToParentAfterFork();
      kr::Log::SetStderrEnabled(false);
      kr::Log::SetFile({});
      // Memory is no longer shared after the fork, so writing to the caller's `results` here would
      // not reach the parent.
      std::vector<char> out(size, 0);
      work(i, out.data());
      WriteAll(fds[1], out.data(), size);
      _exit(0);
    }
    // Closed before the next fork, so no later child inherits this write end and keeps the pipe
    // from reaching its end.
    close(fds[1]);
    running.push_back({pid, fds[0], i});
  }
  for (const Running& r : running) reap(r);
  return ok;
}
