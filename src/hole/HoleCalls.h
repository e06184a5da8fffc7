// Every call the hole makes into the hole-end panel, the dialogs and the room props whose classes are
// still to come, by the names those classes will register. A class that lands in the game is called
// directly through its header instead, and its rows leave this table.
#pragma once
#include <cstddef>
#include <iterator>

enum class HoleCall {
  PondEnable,
  GiveUpEnable,
  ResetEnable,
  Enable,
  ResetConf,
  Open,
  GetReset,
  ResetTransform,
  ResetFall,
};

// The classes the calls go to.
namespace HoleClass {
inline constexpr const char* kGameSetPanel = "GameSetPanel";
inline constexpr const char* kRetryController = "RetryController";
inline constexpr const char* kMovableInterior = "MovableInterior";
inline constexpr const char* kFallObject = "FallObject";
}  // namespace HoleClass

struct HoleCallName {
  HoleCall call;
  const char* className;
  const char* member;  // the operation, or the field a value is written to
  size_t arity;        // the operation's arguments; 1 for a field
  bool isField;
};

inline constexpr HoleCallName kHoleCalls[] = {
    {HoleCall::PondEnable, HoleClass::kGameSetPanel, "PondEnable", 0, false},
    {HoleCall::GiveUpEnable, HoleClass::kGameSetPanel, "GiveUpEnable", 0, false},
    {HoleCall::ResetEnable, HoleClass::kGameSetPanel, "ResetEnable", 0, false},
    {HoleCall::Enable, HoleClass::kGameSetPanel, "Enable", 1, false},
    {HoleCall::ResetConf, HoleClass::kRetryController, "resetConf", 1, true},
    {HoleCall::Open, HoleClass::kRetryController, "Open", 0, false},
    {HoleCall::GetReset, HoleClass::kRetryController, "GetReset", 0, false},
    {HoleCall::ResetTransform, HoleClass::kMovableInterior, "ResetTransform", 0, false},
    {HoleCall::ResetFall, HoleClass::kFallObject, "ResetFall", 0, false},
};

constexpr const HoleCallName& NameOf(HoleCall c) { return kHoleCalls[static_cast<size_t>(c)]; }

static_assert([] {
  for (size_t i = 0; i < std::size(kHoleCalls); ++i)
    if (static_cast<size_t>(kHoleCalls[i].call) != i) return false;
  return true;
}(), "kHoleCalls lists the calls in the order of HoleCall");
