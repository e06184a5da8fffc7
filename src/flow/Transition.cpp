/*
 * Fades a cover in, loads a scene behind it and takes the cover away again. SimpleLoadScene and
 * LoadScene both go through Accept, Begin and CoverAndLoad and differ in their times and in how
 * the cover leaves. loadingScene is the guard: Accept fills it, and OnLoaded, or Begin when the
 * routine cannot start, empties it. The shared Request records whether a load has been dealt with.
 */
#include "flow/Transition.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/UiTweens.h"

kr::Ref<Transition> Transition::In;

Transition::Transition() {
  In = kr::Ref<Transition>(this);
}

void Transition::OnDestroy() {
  // A newer instance may have taken In since, and must keep it.
  if (In.Get() == this) In = nullptr;
}

void Transition::TransitionLoadScene(std::string scene) {
  SimpleLoadScene(std::move(scene));
}

void Transition::SimpleLoadScene(std::string scene) {
  if (!Accept(scene)) return;
  Begin(CoverAndLoad(std::make_shared<Request>(Request{scene}), 0.3f, 0.9f, true));
}

void Transition::LoadScene(std::string scene) {
  if (!Accept(scene)) return;
  Begin(CoverAndLoad(std::make_shared<Request>(Request{scene}), 1.0f, 1.0f, false));
}

void Transition::Begin(kr::Routine routine) {
  if (StartRoutine(std::move(routine))) return;
  // Not started (an inactive node): no routine will ever free the guard, so free it here.
  kr::Log::Warning("Transition: the load of '" + loadingScene + "' could not start; dropped");
  loadingScene.clear();
}

bool Transition::Accept(const std::string& scene) {
  // Empty means idle, so a scene name must not be empty if it is to hold the guard.
  if (!loadingScene.empty()) return false;
  loadingScene = scene;
  // A scene can leave the time scale at 0, where a scaled wait would never end. A dropped request
  // does not get this far and changes nothing.
  kr::Time::SetTimeScale(1.0f);
  return true;
}

kr::Routine Transition::CoverAndLoad(std::shared_ptr<Request> request, float fadeIn, float wait, bool quick) {
  // A fade-out still running from the last load would pull the cover down under this one.
  tween.Kill();
  ShowCover(true);
  // This handle is not stored in tween, so Pause and isPlaying do not reach the fade-in.
  FadeCover(1.0f, fadeIn);
  co_await kr::WaitSeconds(wait);

  kr::Ref<Transition> self(this);
  // The handler can run after this component has gone: it shares ownership of the request and
  // tests self before use.
  bool started = kr::SceneManager::Get().LoadSceneAsync(request->scene, [self, request, quick] {
    if (self) self->OnLoaded(request, quick);
  });
  if (!started) {
    kr::Log::Warning("Transition: scene '" + request->scene + "' could not be loaded; lifting the cover");
    OnLoaded(request, quick);
    co_return;
  }
  // A plain load asked for meanwhile replaces ours, and our completion never comes: do not stay stuck.
  // A named awaiter: g++ 12 destroys a capturing temporary inside co_await twice.
  kr::WaitAwaiter arrived =
      kr::WaitUntil([request] { return request->loaded || !kr::SceneManager::Get().IsLoading(); });
  co_await arrived;
  // Loading ended without our handler having run, so the guard is freed and the cover lifted from
  // here.
  if (!request->loaded) OnLoaded(request, quick);
}

void Transition::OnLoaded(const std::shared_ptr<Request>& request, bool quick) {
  // The handler and the routine can both arrive here for one request. Only the first passes; a
  // late second call would otherwise clear the guard of a newer load and lift its cover.
  if (request->loaded) return;
  request->loaded = true;
  loadingScene.clear();
  if (!panel) return;
  if (quick) {
    kr::Ref<kr::UiImage> cover = panel;
    tween = FadeCover(0.0f, 0.3f).OnComplete([cover] {
      if (cover) cover->GetNode()->SetActive(false);
    });
  } else {
    panel->color = kr::Color(0.0f, 0.0f, 0.0f, 1.0f);
    ShowCover(false);
  }
}

kr::Tween Transition::FadeCover(float alpha, float duration) {
  // Without a panel the tween is empty and the load goes ahead uncovered.
  if (!panel) return {};
  return kr::Tweens::Fade(panel.Get(), alpha, duration);
}

void Transition::ShowCover(bool show) {
  if (panel) panel->GetNode()->SetActive(show);
}

void Transition::Pause(bool pause) {
  if (pause)
    tween.Pause();
  else
    tween.Restart();
}

bool Transition::isPlaying() {
  return tween.IsPlaying();
}

KR_REGISTER(Transition) {
  kr::RegisterClass<Transition>("Transition")
      .Field("panel", &Transition::panel)
      .Field("loadingScene", &Transition::loadingScene)
      .Op("TransitionLoadScene", &Transition::TransitionLoadScene)
      .Op("SimpleLoadScene", &Transition::SimpleLoadScene)
      .Op("LoadScene", &Transition::LoadScene)
      .Op("Pause", &Transition::Pause)
      .Op("isPlaying", &Transition::isPlaying);
}
