// Scene changes behind a fading full-screen cover, one at a time.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

// Lives on the persistent root: the cover and the completion handlers outlast the scene that asked.
class Transition : public kr::Component {
 public:
  static kr::Ref<Transition> In;

  // A full-screen image on a canvas above every scene's; its node is shown and hidden, its alpha faded.
  kr::Ref<kr::UiImage> panel;
  kr::Tween tween;  // the latest fade-out, for Pause and isPlaying
  std::string loadingScene;

  Transition();

  void TransitionLoadScene(std::string scene);
  // Quick: 0.3 s fades, the load starting 0.9 s after the request. Dropped while another runs.
  void SimpleLoadScene(std::string scene);
  // Slow: a 1 s fade-in and wait, then the cover drops to opaque black and hides at once.
  void LoadScene(std::string scene);
  // True pauses the fade-out; false restarts it from its beginning, delay included.
  void Pause(bool pause);
  bool isPlaying();

  void OnDestroy() override;

 private:
  struct Request {
    std::string scene;
    bool loaded = false;
  };
  bool Accept(const std::string& scene);
  void Begin(kr::Routine routine);
  kr::Routine CoverAndLoad(std::shared_ptr<Request> request, float fadeIn, float wait, bool quick);
  void OnLoaded(const std::shared_ptr<Request>& request, bool quick);
  kr::Tween FadeCover(float alpha, float duration);
  void ShowCover(bool show);
};
