// Tries things on copies of the running game: each job runs in a child process forked from this one.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

// A forked child starts from this process's exact state (the loaded hole, its physics, its time), so
// trying a shot there predicts bit for bit what the same inputs do here, and leaves this game untouched.
class ForkPool {
 public:
  // Runs work(i, out) for i in [0, count), at most `workers` children at a time; each writes `size` bytes
  // to `results + i * size`. Returns for each job whether its child finished and sent its whole result.
  static std::vector<bool> Run(int count, int workers, size_t size, void* results,
                               const std::function<void(int index, void* out)>& work);
  // True inside a child of Run.
  static bool InChild();
};
