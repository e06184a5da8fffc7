// Every call the hole makes into the hole-end panel, the result table, the dialogs, the tutorial and the room props whose classes are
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
  SurpriseReset,
  ResetTransform,
  ResetCrack,
  ResetFall,
  ResultOpen,
  ReleaseOpen,
  TutorialOpen,
  TutorialIsComplete,
};

// The classes the calls go to.
namespace HoleClass {
inline constexpr const char* kGameSetPanel = "GameSetPanel";
inline constexpr const char* kRetryController = "RetryController";
inline constexpr const char* kSurpriseController = "SurpriseController";
inline constexpr const char* kMovableInterior = "MovableInterior";
inline constexpr const char* kCrackScreen = "CrackScreen";
inline constexpr const char* kFallObject = "FallObject";
inline constexpr const char* kResult = "Result";
inline constexpr const char* kReleasePanel = "ReleasePanel";
inline constexpr const char* kTutorial = "Tutorial";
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
    {HoleCall::SurpriseReset, HoleClass::kSurpriseController, "SurpriseReset", 0, false},
    {HoleCall::ResetTransform, HoleClass::kMovableInterior, "ResetTransform", 0, false},
    {HoleCall::ResetCrack, HoleClass::kCrackScreen, "ResetCrack", 0, false},
    {HoleCall::ResetFall, HoleClass::kFallObject, "ResetFall", 0, false},
    {HoleCall::ResultOpen, HoleClass::kResult, "Open", 2, false},
    {HoleCall::ReleaseOpen, HoleClass::kReleasePanel, "PanelOpen", 1, false},
    {HoleCall::TutorialOpen, HoleClass::kTutorial, "Open", 0, false},
    {HoleCall::TutorialIsComplete, HoleClass::kTutorial, "IsComplete", 0, false},
};

constexpr const HoleCallName& NameOf(HoleCall c) { return kHoleCalls[static_cast<size_t>(c)]; }

static_assert([] {
  for (size_t i = 0; i < std::size(kHoleCalls); ++i)
    if (static_cast<size_t>(kHoleCalls[i].call) != i) return false;
  return true;
}(), "kHoleCalls lists the calls in the order of HoleCall");
