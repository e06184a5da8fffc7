// Every call the hole makes into the room props whose classes are
// still to come, by the names those classes will register. A class that lands in the game is called
// directly through its header instead, and its rows leave this table.
#pragma once
#include <cstddef>
#include <iterator>

enum class HoleCall {
  SurpriseReset,
  ResetCrack,
};

// The classes the calls go to.
namespace HoleClass {
inline constexpr const char* kSurpriseController = "SurpriseController";
inline constexpr const char* kCrackScreen = "CrackScreen";
}  // namespace HoleClass

struct HoleCallName {
  HoleCall call;
  const char* className;
  const char* member;  // the operation, or the field a value is written to
  size_t arity;        // the operation's arguments; 1 for a field
  bool isField;
};

inline constexpr HoleCallName kHoleCalls[] = {
    {HoleCall::SurpriseReset, HoleClass::kSurpriseController, "SurpriseReset", 0, false},
    {HoleCall::ResetCrack, HoleClass::kCrackScreen, "ResetCrack", 0, false},
};

constexpr const HoleCallName& NameOf(HoleCall c) { return kHoleCalls[static_cast<size_t>(c)]; }

static_assert([] {
  for (size_t i = 0; i < std::size(kHoleCalls); ++i)
    if (static_cast<size_t>(kHoleCalls[i].call) != i) return false;
  return true;
}(), "kHoleCalls lists the calls in the order of HoleCall");
