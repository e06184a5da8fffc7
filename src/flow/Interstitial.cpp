/*
 * Waits for the advert manager's report or a time limit, then goes to the scene NextScene picks
 * from GlobalDatas. Start leaves at once when adverts are removed; otherwise Progress asks for the
 * advert and polls isClosed, which the callback from Report sets. The result in the report is
 * ignored, so a failed advert moves on just as a watched one does.
 */
#include "flow/Interstitial.h"

#include <algorithm>

#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "state/GlobalDatas.h"

std::string Interstitial::NextScene() {
  const int n = GlobalDatas::select_hole_number;
  const int c = GlobalDatas::select_course_number;
  // Hole 4 of course 1 gives "Hole1_4"; a number past 9, or another course, falls through to
  // CourseSelect.
  if (GlobalDatas::IsChampionship()) {
    if (n <= 9 && c == 1) return "Hole1_" + std::to_string(n);
    if (n <= 9 && c == 2) return "Hole2_" + std::to_string(n);
    return "CourseSelect";
  }
  // Tested before the course, so hole 10 leads to this screen whichever course is selected.
  if (n == 10) return "HoleSelectLuxury";
  if (c == 1) return "HoleSelect";
  if (c == 2) return "HoleSelectCourseTwo";
  return "HoleSelectLuxury";
}

float Interstitial::TimeLimit() {
  const kr::Settings& s = kr::Settings::Current();
  // The three waits add up: settings of 10, 30 and 5 would give 45 s.
  return static_cast<float>(s.adverts.network.loadSeconds + s.adverts.network.closeAfterSeconds +
                            s.interstitial.waitPastAdvertSeconds);
}

std::function<void(MobileAdsManager::Result)> Interstitial::Report(kr::Ref<Interstitial> self) {
  return [self](MobileAdsManager::Result) {
    if (self) self->isClosed = true;
  };
}

void Interstitial::Start() {
  if (GlobalDatas::GetRemovead()) {
    GlobalDatas::TransitionScene(NextScene(), false);
    return;
  }
  StartRoutine(Progress());
}

bool Interstitial::WatchAdvert() {
  MobileAdsManager* ads = MobileAdsManager::In.Get();
  if (!ads) return false;
  // Set before the advert is asked for, so a report that comes during the call is not lost.
  ads->Fix = Report(kr::Ref<Interstitial>(this));
  ads->WatchInterstitialAd();
  return true;
}

kr::Routine Interstitial::Progress() {
  kr::Log::Info("Interstitial Progress");
  if (!WatchAdvert()) {
    kr::Log::Warning("Interstitial: no MobileAdsManager; going on as after a closed advert");
    isClosed = true;
  }
  // Unscaled: the hole may have left the time scale at 0, and the limit is there so nobody is stuck.
  const float deadline = kr::Time::unscaledTime() + TimeLimit();
  // Tested before the first wait, so a missing manager does not cost a frame here.
  while (!isClosed) {
    if (kr::Time::unscaledTime() >= deadline) {
      kr::Log::Warning("Interstitial: no advert report after " + std::to_string(TimeLimit()) +
                       " s; going on as if it had closed");
      break;
    }
    co_await kr::NextFrame();
  }
  co_await kr::EndOfFrame();
  kr::Log::Info(std::string("!!!") + (GlobalDatas::IsChampionship() ? "True" : "False") + "   " +
                std::to_string(GlobalDatas::select_hole_number));
  GlobalDatas::TransitionScene(NextScene(), false);
}

KR_REGISTER(Interstitial) {
  kr::RegisterClass<Interstitial>("Interstitial")
      .Field("isClosed", &Interstitial::isClosed)
      .StaticOp("NextScene", &Interstitial::NextScene)
      .StaticOp("TimeLimit", &Interstitial::TimeLimit);
}
