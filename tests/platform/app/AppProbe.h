// A component and a static class with one field of every kind, for the evaluator and runner tests.
#pragma once
#include <SDL2/SDL_keycode.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace apptest {

// Gives tests known values to read, write and call by name, and small scenes to run them in.
// RegisterProbe has to run first: it registers the types with their members, then scenes that are
// built in code when loaded. Once a scene runs, Update copies what Input reports into plain
// fields, so a test can send input and read back what a component saw. Static members keep their
// values from one scene to the next.
enum class ProbeMode { Off, Slow, Fast };

struct ProbeRecord {
  int hole = 1;
  float par = 3;
};

class AppProbe : public kr::Component {
 public:
  int count = 7;
  float speed = 1.5f;
  bool flag = true;
  std::string label = "start";
  ProbeMode mode = ProbeMode::Slow;
  kr::Vec3 offset{1, 2, 3};
  kr::Color tint{1, 0.5f, 0, 1};
  std::vector<int> list{10, 20, 30};
  ProbeRecord record;
  std::vector<ProbeRecord> records{{1, 3}, {2, 4}};
  kr::Ref<AppProbe> partner;

  // What the player's input looked like, seen from Update.
  int updates = 0;
  // Counts of the frames in which the button went down or up, while held is the state in the
  // latest frame.
  int downs = 0, ups = 0;
  bool held = false;
  kr::Vec2 pointer{0.0f};
  int touches = 0;
  // Summed over all frames, as typed is, whereas pointer and touches are overwritten in each
  // frame.
  float wheel = 0;
  int escapes = 0;
  std::string typed;
  std::string openOnUpdate;  // loads this scene asynchronously from the first Update
  bool explodeInUpdate = false;

  void Update() override {
    updates++;
    // Thrown after the count and before any input is read: updates includes the failing frame, but
    // the input fields keep their old values.
    if (explodeInUpdate) throw std::runtime_error("probe exploded");
    if (kr::Input::GetMouseButtonDown(0)) downs++;
    if (kr::Input::GetMouseButtonUp(0)) ups++;
    held = kr::Input::GetMouseButton(0);
    pointer = kr::Vec2(kr::Input::mousePosition());
    touches = kr::Input::touchCount();
    wheel += kr::Input::mouseScrollDelta().y;
    if (kr::Input::GetKeyDown(SDLK_ESCAPE)) escapes++;
    typed += kr::Input::inputString();
    if (!openOnUpdate.empty()) {
      kr::SceneManager::Get().LoadSceneAsync(openOnUpdate);
      // Cleared at once, or each Update until the scene changes would ask for the same load again.
      openOnUpdate.clear();
    }
  }

  int Add(int a, int b) { return a + b; }
  std::string Describe(ProbeMode m, std::string s) {
    // The order must follow ProbeMode, whose value is the index: Slow is 1, so Describe(Slow, "x")
    // gives "Slow:x". The mode has to be one of the three.
    static const char* names[] = {"Off", "Slow", "Fast"};
    return std::string(names[static_cast<int>(m)]) + ":" + s;
  }
  // Sets 0, not the initial 7, so a call can be told from a freshly made probe.
  void Reset() { count = 0; }
  AppProbe* GetPartner() { return partner.Get(); }
  void Say(std::string text) { kr::Log::Info(text); }
  void Explode() { throw std::runtime_error("probe exploded"); }
  // The time scale is global and stays 0 after the call, until something sets it again.
  void Freeze() { kr::Time::SetTimeScale(0); }
  static int Twice(int x) { return 2 * x; }
  static inline int shared = 5;  // a static field of a component class
};

// Not a component and not an object: reached without an instance.
struct AppProbeStatics {
  static inline int level = 4;
  static int Triple(int x) { return 3 * x; }
};

// A round stick of 200 units at `centre` of a 1920 × 1080 canvas.
inline kr::Joystick* AddStick(kr::Node* canvas, const std::string& name, kr::Vec2 centre) {
  kr::Node* n = canvas->CreateChild(name);
  kr::RectTransform* rt = kr::RectTransform::Of(n);
  // With anchors and pivot all at the zero corner, anchoredPosition places that corner of the
  // stick and not its middle. Taking off half the size centres it: a centre of (1500, 300) gives a
  // square from (1400, 200) to (1600, 400).
  rt->anchorMin = rt->anchorMax = rt->pivot = kr::Vec2(0.0f);
  rt->anchoredPosition = centre - kr::Vec2(100);
  rt->sizeDelta = kr::Vec2(200);
  n->AddComponent<kr::UiImage>()->shape = kr::ImageShape::Circle;
  return n->AddComponent<kr::Joystick>();
}

// Idempotent, so every fixture can call it.
inline void RegisterProbe() {
  // The numbers must stay equal to the enumerators' own values, which count up from 0 in the order
  // they are declared.
  kr::RegisterEnum<ProbeMode>("ProbeMode", {{"Off", 0}, {"Slow", 1}, {"Fast", 2}});
  kr::RegisterClass<ProbeRecord>("ProbeRecord").Field("hole", &ProbeRecord::hole).Field("par", &ProbeRecord::par);
  kr::RegisterClass<AppProbe>("AppProbe")
      .Field("count", &AppProbe::count)
      .Field("speed", &AppProbe::speed)
      .Field("flag", &AppProbe::flag)
      .Field("label", &AppProbe::label)
      .Field("mode", &AppProbe::mode)
      .Field("offset", &AppProbe::offset)
      .Field("tint", &AppProbe::tint)
      .Field("list", &AppProbe::list)
      .Field("record", &AppProbe::record)
      .Field("records", &AppProbe::records)
      .Field("partner", &AppProbe::partner)
      .Field("updates", &AppProbe::updates)
      .Field("downs", &AppProbe::downs)
      .Field("ups", &AppProbe::ups)
      .Field("held", &AppProbe::held)
      .Field("pointer", &AppProbe::pointer)
      .Field("touches", &AppProbe::touches)
      .Field("wheel", &AppProbe::wheel)
      .Field("escapes", &AppProbe::escapes)
      .Field("typed", &AppProbe::typed)
      .Field("explodeInUpdate", &AppProbe::explodeInUpdate)
      .Op("Add", &AppProbe::Add)
      .Op("Describe", &AppProbe::Describe)
      .Op("Reset", &AppProbe::Reset)
      .Op("GetPartner", &AppProbe::GetPartner)
      .Op("Say", &AppProbe::Say)
      .Op("Explode", &AppProbe::Explode)
      .Op("Freeze", &AppProbe::Freeze)
      .StaticOp("Twice", &AppProbe::Twice)
      .StaticField("shared", &AppProbe::shared);
  kr::RegisterClass<AppProbeStatics>("AppProbeStatics")
      .StaticField("level", &AppProbeStatics::level)
      .StaticOp("Triple", &AppProbeStatics::Triple);

  auto& sm = kr::SceneManager::Get();
  // Two probes: A (first, so the one a path finds) points at B.
  sm.RegisterScene("AppProbeScene", [](kr::Scene& s) {
    kr::Node* a = s.CreateNode("ProbeA");
    a->SetLocalPosition({5, 0, 0});
    AppProbe* pa = a->AddComponent<AppProbe>();
    kr::Node* b = s.CreateNode("ProbeB");
    AppProbe* pb = b->AddComponent<AppProbe>();
    // Differs from the 7 that A keeps, so a value read through A's partner cannot be mistaken for
    // A's own.
    pb->count = 99;
    // B gets no partner, so the link runs one way.
    pa->partner = pb;
  });
  // Holds a node without a probe, for looking up a component that the scene does not have.
  sm.RegisterScene("AppProbeEmpty", [](kr::Scene& s) { s.CreateNode("Nothing"); });
  // A boot scene that opens AppProbeScene from its first frame, keeping a persistent root.
  sm.RegisterScene("AppProbeBoot", [](kr::Scene& s) {
    kr::Node* root = s.CreateNode("Root");
    // Marked before the opener asks for the next scene, so that the root outlives the change while
    // Opener goes with its scene.
    kr::SceneManager::Get().DontDestroyOnLoad(root);
    kr::Node* n = s.CreateNode("Opener");
    n->AddComponent<AppProbe>()->openOnUpdate = "AppProbeScene";
  });
  // Sticks whose names the runner must tell apart; the decoy comes first.
  sm.RegisterScene("AppProbeSticks", [](kr::Scene& s) {
    kr::Node* canvas = s.CreateNode("Canvas");
    canvas->AddComponent<kr::Canvas>();
    AddStick(canvas, "OldPullPad", {300, 800});
    // Shares "Pull" with the decoy before it and "Stick" with the one after it, so a loose match
    // on either word could pick the wrong one. The centres differ, so a touch meant for one stick
    // does not land on another.
    AddStick(canvas, "PullStick", {1500, 300});
    AddStick(canvas, "CameraStick", {300, 300});
  });
  // A boot scene that has nothing in it to open another, so whoever waits for the next scene waits
  // in vain.
  sm.RegisterScene("AppProbeStuckBoot", [](kr::Scene& s) { s.CreateNode("Stuck"); });
}

}  // namespace apptest
