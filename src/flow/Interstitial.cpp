#include "flow/Interstitial.h"

#include <algorithm>

#include "hole/SceneCall.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "state/GlobalDatas.h"

std::string Interstitial::NextScene() {
  const int n = GlobalDatas::select_hole_number;
  const int c = GlobalDatas::select_course_number;
  if (GlobalDatas::IsChampionship()) {
    if (n <= 9 && c == 1) return "Hole1_" + std::to_string(n);
    if (n <= 9 && c == 2) return "Hole2_" + std::to_string(n);
    return "CourseSelect";
  }
  if (n == 10) return "HoleSelectLuxury";
  if (c == 1) return "HoleSelect";
  if (c == 2) return "HoleSelectCourseTwo";
  return "HoleSelectLuxury";
}

float Interstitial::TimeLimit() {
  const kr::Settings& s = kr::Settings::Current();
  return static_cast<float>(s.adverts.network.loadSeconds + s.adverts.network.closeAfterSeconds +
                            s.interstitial.waitPastAdvertSeconds);
}

std::function<void(int)> Interstitial::Report(kr::Ref<Interstitial> self) {
  return [self](int) {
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

// The report slot takes a callback, which nothing reached by name can set; a manager reached by name
// counts its reports instead, and a move of the count is a report.
int Interstitial::ReportsMade() const {
  const kr::ClassInfo* cls = manager_ ? kr::Registry::Get().ClassOf(manager_.Get()) : nullptr;
  if (!cls) return -1;
  int sum = -1;
  for (const char* name : {"closedReports", "earnedReports"}) {
    const kr::FieldInfo* field = cls->FindField(name);
    if (!field) continue;
    kr::Value v = field->get(cls->cast(manager_.Get()));
    if (v.kind != kr::Value::Kind::Int) continue;
    sum = std::max(sum, 0) + static_cast<int>(v.i);
  }
  return sum;
}

void Interstitial::CheckReports() {
  if (reportsBefore_ >= 0 && ReportsMade() != reportsBefore_) isClosed = true;
}

bool Interstitial::WatchAdvert() {
  const kr::ClassInfo* cls = kr::Registry::Get().FindClass(adsManagerClass);
  manager_ = kr::Ref<kr::Component>(cls ? kr::Registry::Get().FindInstance(*cls) : nullptr);
  if (!manager_) return false;
  reportsBefore_ = ReportsMade();
  SceneCall::Invoke(manager_.Get(), "WatchInterstitialAd");
  if (reportsBefore_ < 0)
    kr::Log::Warning("Interstitial: " + adsManagerClass + " counts no reports; the wait ends at the time limit");
  return true;
}

kr::Routine Interstitial::Progress() {
  kr::Log::Info("Interstitial Progress");
  if (!WatchAdvert()) {
    kr::Log::Warning("Interstitial: no " + adsManagerClass + "; going on as after a closed advert");
    isClosed = true;
  }
  // Unscaled: the hole may have left the time scale at 0, and the limit is there so nobody is stuck.
  const float deadline = kr::Time::unscaledTime() + TimeLimit();
  while (!isClosed) {
    CheckReports();
    if (isClosed) break;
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
