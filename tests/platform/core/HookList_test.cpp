// Hooks run by order, each owner removes only its own, and changes made while they run are safe.
#include "platform/core/HookList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kr::HookList;

TEST(HookList, RunsByOrderThenByAdditionAndRemovesByToken) {
  HookList<int> hooks;
  std::string trace;
  auto mark = [&](char c) { return [&trace, c](int n) { trace += std::string(1, c) + std::to_string(n); }; };
  int late = hooks.Add(mark('L'), 10);
  int a = hooks.Add(mark('a'));
  int early = hooks.Add(mark('E'), -10);
  int b = hooks.Add(mark('b'));
  hooks(1);
  EXPECT_EQ(trace, "E1a1b1L1");
  // Owners leave in creation order: each takes only its own hook with it.
  trace.clear();
  hooks.Remove(a);
  hooks(2);
  EXPECT_EQ(trace, "E2b2L2");
  EXPECT_FALSE(hooks.Contains(a));
  EXPECT_TRUE(hooks.Contains(b));
  hooks.Remove(a);  // twice, and the never-given 0: nothing else goes
  hooks.Remove(0);
  trace.clear();
  hooks(3);
  EXPECT_EQ(trace, "E3b3L3");
  for (int t : {b, early, late}) hooks.Remove(t);
  EXPECT_TRUE(hooks.Empty());
  EXPECT_NE(a, b);
  EXPECT_NE(early, 0);
}

TEST(HookList, AHookMayRemoveOrAddHooksWhileTheyRun) {
  HookList<> hooks;
  std::vector<std::string> trace;
  int second = 0, added = 0;
  // The first removes the second before its turn and adds a third, which waits for the next run.
  hooks.Add([&] {
    trace.push_back("first");
    hooks.Remove(second);
    if (!added) added = hooks.Add([&] { trace.push_back("added"); });
  });
  second = hooks.Add([&] { trace.push_back("second"); });
  hooks();
  EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
  trace.clear();
  hooks();
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "added"}));
}

TEST(HookList, AHookMayRemoveItselfWhileRunning) {
  HookList<> hooks;
  int runs = 0, self = 0;
  // The callable runs on after its own removal: its captures must still be alive.
  std::string text = "still here";
  self = hooks.Add([&, text] {
    hooks.Remove(self);
    runs += text == "still here" ? 1 : 100;
  });
  hooks();
  hooks();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(hooks.Empty());
}
