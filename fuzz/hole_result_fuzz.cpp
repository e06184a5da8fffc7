// libFuzzer target: any text stored as a hole result, loaded as the game loads it at start.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/GlobalDatas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (kr::Log::SetStderrEnabled(false), true);
  (void)quiet;
  // The in-memory store: no file, so every run starts clean.
  kr::Prefs::Close();
  kr::Prefs::SetString("FreePlay4", std::string_view(reinterpret_cast<const char*>(data), size));
  kr::Prefs::SetString("HoleTen", std::string_view(reinterpret_cast<const char*>(data), size));
  GlobalDatas::ResetForTests();
  GlobalDatas::Load();
  GlobalDatas::SumScore(GlobalDatas::MyPlayMode::freeplay);
  GlobalDatas::SumDiff(GlobalDatas::MyPlayMode::freeplay);
  return 0;
}
