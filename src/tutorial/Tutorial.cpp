/*
 * Plays a four-page animated tutorial overlay in which each page loops until a tap moves on.
 * MakePage describes a page as timed steps, RunPage plays them through Play and then starts the
 * page again, and BlinkHint flashes the page's info node alongside. The shared stepCount steers
 * this: 10, 20, 30 and 40 mean a page is playing, and one more means it has played through. Tap
 * changes stepCount before the page fades, which is how a running page learns not to replay. Open
 * gives a fresh start by stopping old routines and tweens before page 1 begins.
 */
#include "tutorial/Tutorial.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

// One tween of a step; durations are in units of `speed`.
struct Tutorial::Action {
  // In and Out fade to alpha 1 and 0, GrowOut scales and fades out at the same time, and SetClear
  // assigns the colour at once with no tween.
  enum class Kind { In, Out, MoveX, MoveY, GrowOut, SetClear };
  Kind kind;
  kr::Graphic* graphic;
  float duration = 0;
  float to = 0;  // MoveX, MoveY: the coordinate; GrowOut: the scale
};

// The actions of a step start together, and wait is the time until the next step, not until they
// finish. A wait shorter than a tween lets it run on under later steps; a step with no actions is
// a pause. The wait is in units of speed too.
struct Tutorial::Step {
  std::vector<Action> actions;
  float wait = 0;
};

// What RunPage needs to know about one page. The pointers come straight from the scene references
// and may be null, so each use checks them.
struct Tutorial::Page {
  kr::CanvasGroup* group = nullptr;
  kr::Text* info = nullptr;
  std::vector<kr::Graphic*> images;  // pictures and icons: start as clearWhite
  std::vector<kr::Text*> captions;   // start as clearBlack
  // Anchored positions put back at the start of every run, because the moves leave the icons at
  // their end points.
  std::vector<std::pair<kr::Graphic*, kr::Vec2>> starts;
  kr::Graphic* grows = nullptr;  // page 1's release ring: back to 1.25 every run
  std::vector<Step> steps;
  // Played after the last step. Replays do not reset colours, so together the steps and this must
  // leave every picture, icon and caption transparent.
  Step clearing;
  int playing = 0;  // the page's playing code; +1 is played through
};

// Builds the description afresh from the scene references and changes nothing on screen, so
// BlinkHint and KillElementTweens can call it just to find a page's elements. A number other than
// 1 to 3 gives page 4.
Tutorial::Page Tutorial::MakePage(int number) {
  using A = Action;
  using Kind = Action::Kind;
  auto in = [](kr::Graphic* g, float d) { return A{Kind::In, g, d}; };
  auto out = [](kr::Graphic* g, float d) { return A{Kind::Out, g, d}; };
  // The coordinate comes before the duration here but is stored after it, in Action::to.
  auto moveX = [](kr::Graphic* g, float x, float d) { return A{Kind::MoveX, g, d, x}; };
  auto moveY = [](kr::Graphic* g, float y, float d) { return A{Kind::MoveY, g, d, y}; };
  auto clear = [](kr::Graphic* g) { return A{Kind::SetClear, g}; };
  Page p;
  switch (number) {
    case 1: {
      kr::UiImage *d1 = p1_down1.Get(), *d2 = p1_down2.Get(), *d3 = p1_down3.Get(), *shot = p1_shot.Get();
      kr::UiImage *down = p1_iconDown.Get(), *release = p1_iconRelease.Get();
      kr::Text *c1 = p1_comment1.Get(), *c2 = p1_comment2.Get();
      p.group = page1CGroup.Get();
      p.info = p1_Info.Get();
      p.images = {d1, d2, d3, shot, down, release};
      p.captions = {c1, c2};
      p.starts = {{down, kr::Vec2(45, 0)}};
      p.grows = release;
      // The icon's move lasts 1.0 while its step waits only 0.3, so d2 appears 0.3 into the drag
      // and d3 at 0.6; the drag ends 0.1 into the empty 1.0 pause. The waits add up to 3.15 units.
      p.steps = {{{in(d1, 0.15f)}, 0.15f},
                 {{in(down, 0.15f)}, 0.15f},
                 {{moveY(down, -347, 1.0f)}, 0.3f},
                 {{in(d2, 0.3f), in(c1, 0.3f)}, 0.3f},
                 {{in(d3, 0.3f)}, 0.3f},
                 {{}, 1.0f},
                 {{out(c1, 0.15f), out(down, 0.15f), in(release, 0.15f)}, 0.3f},
                 {{A{Kind::GrowOut, release, 0.5f, 1.75f}}, 0.15f},
                 {{in(c2, 0.15f), in(shot, 0.3f)}, 0.5f}};
      // Only what is still visible needs clearing: c1 and the down icon faded out in the steps,
      // and the release icon in its GrowOut.
      p.clearing = {{clear(d1), clear(d2), clear(d3), out(c2, 0.15f), out(shot, 0.3f)}, 0.3f};
      p.playing = 10;
      break;
    }
    case 2: {
      kr::UiImage *a1 = p2_angle1.Get(), *a2 = p2_angle2.Get(), *a3 = p2_angle3.Get();
      kr::UiImage *up = p2_iconUp.Get(), *down = p2_iconDown.Get();
      kr::Text *c1 = p2_comment1.Get(), *c2 = p2_comment2.Get();
      p.group = page2CGroup.Get();
      p.info = p2_Info.Get();
      p.images = {a1, a2, a3, up, down};
      p.captions = {c1, c2};
      // The down icon starts at y 230, where the up icon's move ends, so swapping the two looks
      // like one finger changing direction.
      p.starts = {{up, kr::Vec2(-198, 0)}, {down, kr::Vec2(-198, 230)}};
      // The downward move takes 0.9: a2 starts fading out 0.3 into it and a3 starts fading in at
      // 0.6, so a3 is fully shown just as the move ends.
      p.steps = {{{in(a1, 0.15f)}, 0.15f},
                 {{in(up, 0.15f)}, 0.15f},
                 {{moveY(up, 230, 0.6f)}, 0.3f},
                 {{in(a2, 0.3f), in(c1, 0.3f)}, 0.6f},
                 {{out(up, 0.15f), in(down, 0.15f), out(c1, 0.15f)}, 0.15f},
                 {{moveY(down, -230, 0.9f)}, 0.3f},
                 {{out(a2, 0.3f)}, 0.3f},
                 {{in(a3, 0.3f), in(c2, 0.3f)}, 0.6f}};
      p.clearing = {{clear(a1), out(c2, 0.15f), out(down, 0.15f), out(a3, 0.3f)}, 0.3f};
      p.playing = 20;
      break;
    }
    case 3: {
      kr::UiImage *v1 = p3_camera1.Get(), *v2 = p3_camera2.Get(), *v3 = p3_camera3.Get(), *v4 = p3_camera4.Get(),
                  *v5 = p3_camera5.Get();
      kr::UiImage *right = p3_iconRight.Get(), *left = p3_iconLeft.Get(), *down = p3_iconDown.Get(),
                  *up = p3_iconUp.Get();
      kr::Text *c1 = p3_comment1.Get(), *c2 = p3_comment2.Get(), *c3 = p3_comment3.Get(), *c4 = p3_comment4.Get();
      p.group = page3CGroup.Get();
      p.info = p3_Info.Get();
      p.images = {v1, v2, v3, v4, v5, right, left, down, up};
      p.captions = {c1, c2, c3, c4};
      // Each pair joins up: right ends at x 150 where left begins, and down ends at y -460 where
      // up begins. Changing one end means changing the other.
      p.starts = {{right, kr::Vec2(0, -350)}, {left, kr::Vec2(150, -350)}, {down, kr::Vec2(45, -230)},
                  {up, kr::Vec2(45, -460)}};
      p.steps = {{{in(v1, 0.15f)}, 0.15f},
                 {{in(right, 0.15f)}, 0.15f},
                 {{moveX(right, 150, 0.6f)}, 0.3f},
                 {{in(v2, 0.3f), in(c1, 0.3f)}, 0.6f},
                 {{out(right, 0.15f), in(left, 0.15f), out(c1, 0.15f)}, 0.15f},
                 {{moveX(left, -150, 0.9f)}, 0.3f},
                 {{out(v2, 0.3f)}, 0.3f},
                 {{in(v3, 0.3f), in(c2, 0.3f)}, 0.6f},
                 {{out(left, 0.15f), in(down, 0.15f), out(c2, 0.15f), out(v3, 0.15f)}, 0.3f},
                 {{moveY(down, -460, 0.6f)}, 0.3f},
                 {{in(v4, 0.3f), in(c3, 0.3f)}, 0.6f},
                 {{out(down, 0.15f), in(up, 0.15f), out(c3, 0.15f)}, 0.15f},
                 {{moveY(up, -230, 0.9f)}, 0.3f},
                 {{out(v4, 0.3f)}, 0.3f},
                 {{in(v5, 0.3f), in(c4, 0.3f)}, 0.6f}};
      p.clearing = {{clear(v1), out(c4, 0.15f), out(up, 0.15f), out(v5, 0.3f)}, 0.3f};
      p.playing = 30;
      break;
    }
    default: {
      kr::UiImage *z1 = p4_zoom1.Get(), *z2 = p4_zoom2.Get(), *z3 = p4_zoom3.Get(), *z4 = p4_zoom4.Get();
      kr::UiImage *out1 = p4_iconPinchiOut1.Get(), *out2 = p4_iconPinchiOut2.Get(), *in1 = p4_iconPinchiIn1.Get(),
                  *in2 = p4_iconPinchiIn2.Get();
      kr::Text *c1 = p4_comment1.Get(), *c2 = p4_comment2.Get();
      p.group = page4CGroup.Get();
      p.info = p4_Info.Get();
      p.images = {z1, z2, z3, z4, out1, out2, in1, in2};
      p.captions = {c1, c2};
      // Nothing moves on this page, so it has no start positions; swapping one icon for the next
      // with crossed 0.15 fades gives the impression of motion.
      p.steps = {{{in(z1, 0.15f)}, 0.15f},
                 {{in(out1, 0.15f)}, 0.3f},
                 {{out(out1, 0.15f), in(out2, 0.15f)}, 0.15f},
                 {{in(z2, 0.15f), in(c1, 0.15f)}, 0.6f},
                 {{out(c1, 0.15f), out(out2, 0.15f), in(in1, 0.15f)}, 0.15f},
                 {{out(in1, 0.15f), in(in2, 0.15f)}, 0.15f},
                 {{in(z3, 0.15f)}, 0.15f},
                 {{in(z4, 0.15f), in(c2, 0.15f)}, 0.6f}};
      p.clearing = {{clear(z1), clear(z2), clear(z3), out(c2, 0.15f), out(in2, 0.15f), out(z4, 0.3f)}, 0.3f};
      p.playing = 40;
      break;
    }
  }
  return p;
}

// Starts one action and returns without waiting; the pauses between steps belong to RunPage.
void Tutorial::Play(const Action& a) {
  using Kind = Action::Kind;
  kr::Graphic* g = a.graphic;
  if (!g) return;  // a scene that leaves an element out loses only that element
  // Speed multiplies the time, so a larger value makes the tutorial slower: 0.3 at speed 2 lasts
  // 0.6 seconds.
  float d = a.duration * speed;
  switch (a.kind) {
    case Kind::In: kr::Tweens::Fade(g, 1.0f, d); break;
    case Kind::Out: kr::Tweens::Fade(g, 0.0f, d); break;
    case Kind::MoveX:
    case Kind::MoveY: {
      kr::RectTransform* r = kr::RectTransform::Of(g->GetNode());
      // Starts from the present position and replaces one coordinate, so the other axis stays
      // where it is.
      kr::Vec2 end = r->anchoredPosition;
      (a.kind == Kind::MoveX ? end.x : end.y) = a.to;
      kr::Tweens::AnchorPos(r, end, d);
      break;
    }
    case Kind::GrowOut:
      kr::Tweens::Scale(g->GetNode(), a.to, d);
      kr::Tweens::Fade(g, 0.0f, d);
      break;
    case Kind::SetClear: g->color = clearWhite; break;
  }
}

// One run of a page. The first run also hides the elements, activates the page and starts the
// hint; a replay skips this and relies on the previous run's clearing.
kr::Routine Tutorial::RunPage(int number, bool replay) {
  Page page = MakePage(number);
  kr::CanvasGroup* main = mainCGroup.Get();
  if (!replay) {
    if (page.group) page.group->alpha = 0.0f;
    for (kr::Graphic* g : page.images)
      if (g) g->color = clearWhite;
    for (kr::Text* t : page.captions)
      if (t) t->color = clearBlack;
    if (page.info) page.info->GetNode()->SetActive(false);
  }
  for (auto& [g, at] : page.starts)
    if (g) kr::RectTransform::Of(g->GetNode())->anchoredPosition = at;
  // GrowOut left the ring at 1.75, so without this a replay would show no growth.
  if (page.grows) page.grows->GetNode()->SetLocalScale(kr::Vec3(1.25f));
  if (!replay) {
    // The page must be active before StartHint, because BlinkHint stops as soon as it finds the
    // page node inactive.
    if (page.group) page.group->GetNode()->SetActive(true);
    if (main) kr::Tweens::Fade(main, 1.0f, 0.15f * speed);
    co_await kr::WaitSeconds(0.15f * speed);
    // With tutorialed set, a tap is accepted from the start of the page, so the hint starts now;
    // otherwise it waits until the steps have played.
    if (tutorialed) StartHint(number);
  }
  if (page.group) kr::Tweens::Fade(page.group, 1.0f, 0.15f * speed);
  co_await kr::WaitSeconds(0.15f * speed);

  for (const Step& step : page.steps) {
    for (const Action& a : step.actions) Play(a);
    co_await kr::WaitSeconds(step.wait * speed);
  }
  if (!replay && !tutorialed) StartHint(number);
  // A tap during the steps has already moved stepCount on, for example from 10 to 20; the test
  // keeps this run from pulling it back to 11.
  if (stepCount == page.playing) stepCount = page.playing + 1;
  co_await kr::WaitSeconds(0.5f * speed);
  for (const Action& a : page.clearing.actions) Play(a);
  co_await kr::WaitSeconds(page.clearing.wait * speed);
  // Replays as a new routine only if no tap came in the meantime. After a tap this run simply ends
  // here.
  if (stepCount == page.playing + 1) StartPage(number, true);
}

// Toggles the hint until the page node is deactivated. RunPage starts it on the first run only, as
// a second copy would flip the same node and spoil the rhythm.
kr::Routine Tutorial::BlinkHint(int number) {
  Page page = MakePage(number);
  if (!page.group || !page.info) co_return;
  kr::Node* pageNode = page.group->GetNode();
  kr::Node* hint = page.info->GetNode();
  while (pageNode->activeSelf()) {
    hint->SetActive(!hint->activeSelf());
    co_await kr::WaitSeconds(kHintBlinkSeconds);
  }
}

kr::Routine Tutorial::OpenPageOne(bool replay) { return RunPage(1, replay); }
kr::Routine Tutorial::OpenPageTwo(bool replay) { return RunPage(2, replay); }
kr::Routine Tutorial::OpenPageThree(bool replay) { return RunPage(3, replay); }
kr::Routine Tutorial::OpenPageFour(bool replay) { return RunPage(4, replay); }
kr::Routine Tutorial::PageOneInfo() { return BlinkHint(1); }
kr::Routine Tutorial::PageTwoInfo() { return BlinkHint(2); }
kr::Routine Tutorial::PageThreeInfo() { return BlinkHint(3); }
kr::Routine Tutorial::PageFourInfo() { return BlinkHint(4); }

void Tutorial::StartPage(int number, bool replay) {
  switch (number) {
    case 1: StartRoutine(OpenPageOne(replay)); break;
    case 2: StartRoutine(OpenPageTwo(replay)); break;
    case 3: StartRoutine(OpenPageThree(replay)); break;
    default: StartRoutine(OpenPageFour(replay)); break;
  }
}

void Tutorial::StartHint(int number) {
  switch (number) {
    case 1: StartRoutine(PageOneInfo()); break;
    case 2: StartRoutine(PageTwoInfo()); break;
    case 3: StartRoutine(PageThreeInfo()); break;
    default: StartRoutine(PageFourInfo()); break;
  }
}

// Covers all four pages, whichever one was showing.
void Tutorial::KillElementTweens() {
  auto& tweens = kr::TweenManager::Get();
  tweens.KillTarget(this);  // a tap's fade still waiting to open the next page
  if (mainCGroup) tweens.KillTarget(mainCGroup.Get());
  for (int number = 1; number <= 4; ++number) {
    Page page = MakePage(number);
    if (page.group) tweens.KillTarget(page.group);
    for (kr::Graphic* g : page.images)
      if (g) {
        // Play starts fades on the graphic, scaling on its node and moves on its RectTransform, so
        // each of the three is a separate target to kill. Captions only fade.
        tweens.KillTarget(g);
        tweens.KillTarget(g->GetNode());
        tweens.KillTarget(kr::RectTransform::Of(g->GetNode()));
      }
    for (kr::Text* t : page.captions)
      if (t) tweens.KillTarget(t);
  }
}

// Returns the first Tutorial in the engine's component list that is not being destroyed, or null
// if there is none.
Tutorial* Tutorial::Find() {
  for (kr::Component* c : kr::Engine::Get().Components())
    if (auto* t = dynamic_cast<Tutorial*>(c); t && !t->IsDestroying()) return t;
  return nullptr;
}

void Tutorial::Open() {
  kr::Log::Info("Tutorial Open");
  // A second opening starts over: what the first one still had running would step on the new pages.
  StopAllRoutines();
  KillElementTweens();
  if (mainCGroup) mainCGroup->alpha = 0.0f;
  for (kr::CanvasGroup* g : {page1CGroup.Get(), page2CGroup.Get(), page3CGroup.Get()})
    if (g) g->GetNode()->SetActive(false);
  GetNode()->SetActive(true);
  tutorialed = true;
  // Must equal page 1's playing code, or RunPage would neither mark the page as played through nor
  // replay it.
  stepCount = 10;
  StartPage(1, false);
}

// Fades the page, and the overlay if asked, then calls then after kTapFadeSeconds, a time not
// scaled by speed. A null page still gets the delay, so the tutorial moves on regardless.
void Tutorial::FadeAway(kr::CanvasGroup* page, bool withOverlay, std::function<void()> then) {
  if (page) kr::Tweens::Fade(page, 0.0f, kTapFadeSeconds);
  if (withOverlay && mainCGroup) kr::Tweens::Fade(mainCGroup.Get(), 0.0f, kTapFadeSeconds);
  kr::Ref<Tutorial> self(this);
  // The delay is tied to this object so that KillElementTweens can find it. The callbacks capture
  // a raw this, hence the check of self before calling.
  kr::Tweens::Delay(kTapFadeSeconds, this).OnComplete([self, then] {
    if (self) then();
  });
}

// Moves on one page per accepted tap. Without tutorialed only the played-through codes 11, 21, 31
// and 41 count; with it, any code in the page's range does. Codes 50 and 51 match no branch, so
// taps during and after the closing fade do nothing.
void Tutorial::Tap() {
  kr::Log::Info("Tutorial Tap");
  auto hide = [](kr::CanvasGroup* g) {
    if (g) g->GetNode()->SetActive(false);
  };
  if (stepCount == 11 || (tutorialed && stepCount <= 19)) {
    stepCount = 20;
    kr::CanvasGroup* page = page1CGroup.Get();
    FadeAway(page, false, [this, page, hide] {
      // Deactivating the old page is also what ends its BlinkHint loop.
      hide(page);
      StartPage(2, false);
    });
  } else if (stepCount == 21 || (tutorialed && stepCount >= 20 && stepCount <= 29)) {
    stepCount = 30;
    kr::CanvasGroup* page = page2CGroup.Get();
    FadeAway(page, false, [this, page, hide] {
      hide(page);
      StartPage(3, false);
    });
  } else if (stepCount == 31 || (tutorialed && stepCount >= 30 && stepCount <= 39)) {
    stepCount = 40;
    kr::CanvasGroup* page = page3CGroup.Get();
    // The overlay fades out along with page 3, and page 4's first run fades it back in.
    FadeAway(page, true, [this, page, hide] {
      hide(page);
      StartPage(4, false);
    });
  } else if (stepCount == 41 || (tutorialed && stepCount >= 40 && stepCount <= 49)) {
    stepCount = 50;
    FadeAway(page4CGroup.Get(), true, [this] {
      // The stored flag first: deactivating the overlay ends this tutorial's routines.
      kr::Prefs::SetInt(kStoredKey, 1);
      stepCount = 51;
      GetNode()->SetActive(false);
    });
  }
}

// Lookups by name see these strings rather than the C++ members, so a renamed member should keep
// its string.
KR_REGISTER(Tutorial) {
  using T = Tutorial;
  kr::RegisterClass<T>("Tutorial")
      .Field("speed", &T::speed)
      .Field("clearWhite", &T::clearWhite)
      .Field("clearBlack", &T::clearBlack)
      .Field("mainCGroup", &T::mainCGroup)
      .Field("page1CGroup", &T::page1CGroup)
      .Field("p1_down1", &T::p1_down1)
      .Field("p1_down2", &T::p1_down2)
      .Field("p1_down3", &T::p1_down3)
      .Field("p1_shot", &T::p1_shot)
      .Field("p1_comment1", &T::p1_comment1)
      .Field("p1_comment2", &T::p1_comment2)
      .Field("p1_iconDown", &T::p1_iconDown)
      .Field("p1_iconRelease", &T::p1_iconRelease)
      .Field("p1_Info", &T::p1_Info)
      .Field("page2CGroup", &T::page2CGroup)
      .Field("p2_angle1", &T::p2_angle1)
      .Field("p2_angle2", &T::p2_angle2)
      .Field("p2_angle3", &T::p2_angle3)
      .Field("p2_comment1", &T::p2_comment1)
      .Field("p2_comment2", &T::p2_comment2)
      .Field("p2_iconUp", &T::p2_iconUp)
      .Field("p2_iconDown", &T::p2_iconDown)
      .Field("p2_Info", &T::p2_Info)
      .Field("page3CGroup", &T::page3CGroup)
      .Field("p3_camera1", &T::p3_camera1)
      .Field("p3_camera2", &T::p3_camera2)
      .Field("p3_camera3", &T::p3_camera3)
      .Field("p3_camera4", &T::p3_camera4)
      .Field("p3_camera5", &T::p3_camera5)
      .Field("p3_comment1", &T::p3_comment1)
      .Field("p3_comment2", &T::p3_comment2)
      .Field("p3_comment3", &T::p3_comment3)
      .Field("p3_comment4", &T::p3_comment4)
      .Field("p3_iconRight", &T::p3_iconRight)
      .Field("p3_iconLeft", &T::p3_iconLeft)
      .Field("p3_iconDown", &T::p3_iconDown)
      .Field("p3_iconUp", &T::p3_iconUp)
      .Field("p3_Info", &T::p3_Info)
      .Field("page4CGroup", &T::page4CGroup)
      .Field("p4_zoom1", &T::p4_zoom1)
      .Field("p4_zoom2", &T::p4_zoom2)
      .Field("p4_zoom3", &T::p4_zoom3)
      .Field("p4_zoom4", &T::p4_zoom4)
      .Field("p4_comment1", &T::p4_comment1)
      .Field("p4_comment2", &T::p4_comment2)
      .Field("p4_iconPinchiOut1", &T::p4_iconPinchiOut1)
      .Field("p4_iconPinchiOut2", &T::p4_iconPinchiOut2)
      .Field("p4_iconPinchiIn1", &T::p4_iconPinchiIn1)
      .Field("p4_iconPinchiIn2", &T::p4_iconPinchiIn2)
      .Field("p4_Info", &T::p4_Info)
      .Field("stepCount", &T::stepCount)
      .Field("tutorialed", &T::tutorialed)
      .Op("Open", &T::Open)
      .Op("Tap", &T::Tap)
      .Op("IsComplete", &T::IsComplete);
}
