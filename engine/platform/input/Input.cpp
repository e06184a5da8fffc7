/*
 * Turns queued mouse, touch, key, text and scripted events into the per-frame state that game code
 * and the UI read. The Queue functions only append; once a frame the engine's input hook runs
 * ApplyQueuedEvents and then the UI router. Events are applied in order until one would change a
 * pointer twice in a frame, and the rest wait for the next. One pointer at a time, be it mouse,
 * finger or scripted hold, is primary and drives the mouse getters, while Pointers() lists the
 * mouse and all fingers separately.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace kr {

namespace {

// Which fields count depends on `kind`: `phase` only for Touch, `amount` only for Wheel, `text`
// only for Text.
struct Event {
  enum class Kind { Down, Move, Up, Touch, Wheel, Key, Text, ScriptDown, ScriptUp };
  Kind kind = Kind::Move;
  Vec2 position{0.0f};
  int id = 0;  // finger or key
  TouchPhase phase = TouchPhase::Began;
  float amount = 0.0f;
  std::string text;
};

struct Finger {
  int id = 0;
  Vec2 pressPosition{0.0f};
  Vec2 position{0.0f};
  Vec2 delta{0.0f};  // since last frame
  Vec2 moved{0.0f};  // for the router: includes the move after a press in the same frame
  bool beganNow = false;
  bool endedNow = false;
  bool canceled = false;
  TouchPhase phase = TouchPhase::Began;
};

// Returns to None as soon as the primary pointer is released, while primaryUpNow stays set for the
// rest of that frame. Only a new press fills it again; a finger already down is never promoted.
enum class Primary { None, Mouse, Finger, Script };

struct State {
  Vec2 screen{Input::kReferenceWidth, Input::kReferenceHeight};
  std::vector<Event> queue;

  // The mouse itself, as the UI sees it.
  bool mouseHeld = false, mouseDownNow = false, mouseUpNow = false;
  Vec2 mousePressPosition{0.0f}, mouseHeldPosition{0.0f}, mouseMoved{0.0f};

  // The primary pointer: the mouse or the first finger.
  Primary primary = Primary::None;
  int primaryFinger = 0;  // or the scripted hold's id
  bool primaryHeld = false, primaryDownNow = false, primaryUpNow = false;
  Vec2 pointerPosition{0.0f}, pointerDelta{0.0f};

  std::vector<Finger> fingers;
  Vec2 wheel{0.0f};
  std::vector<int> keys;
  std::string text;
  bool textInput = false;
  std::vector<Input::PointerFrame> pointers;
};

State& S() {
  // Allocated once and never freed, so it can still be used while other statics are being
  // destroyed.
  static State* s = new State;
  return *s;
}

Input::RouterFn& RouteFn() {
  static Input::RouterFn fn = nullptr;
  return fn;
}
Input::RouterFn& ResetFn() {
  static Input::RouterFn fn = nullptr;
  return fn;
}

int& HookToken() {
  static int token = 0;
  return token;
}

void RunInputPhase() {
  Input::ApplyQueuedEvents();
  if (RouteFn()) RouteFn()();
}

void EnsureInstalled() { Input::Install(); }

Finger* FindFinger(int id) {
  for (auto& f : S().fingers)
    if (f.id == id) return &f;
  return nullptr;
}

const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  return "?";
}

void MoveFinger(Finger& f, const Vec2& p) {
  State& s = S();
  // A finger pressed at x 100 and moved to 110 in the same frame keeps a delta of 0, in line with
  // its Began phase, but has moved by 10, so the router does not miss the motion.
  if (!f.beganNow) f.delta += p - f.position;
  f.moved += p - f.position;
  f.position = p;
  if (s.primary == Primary::Finger && s.primaryFinger == f.id) s.pointerPosition = p;
}

// Applies one event; false when it would change a pointer a second time this frame.
bool Apply(const Event& e) {
  State& s = S();
  switch (e.kind) {
    case Event::Kind::Down: {
      // Returning false leaves the event at the head of the queue, to be tried again next frame.
      if (s.mouseDownNow || s.mouseUpNow) return false;
      bool takesPrimary = s.primary == Primary::None;
      // If another pointer gave up the primary role this frame, the press waits. Otherwise the
      // getters would show an up and a down in the same frame.
      if (takesPrimary && (s.primaryDownNow || s.primaryUpNow)) return false;
      if (s.mouseHeld) {
        // A second press without a release in between: the window lost one; treat it as a move.
        Event move = e;
        move.kind = Event::Kind::Move;
        return Apply(move);
      }
      s.mouseHeld = s.mouseDownNow = true;
      s.mousePressPosition = s.mouseHeldPosition = e.position;
      s.mouseMoved = Vec2(0.0f);
      if (takesPrimary) {
        s.primary = Primary::Mouse;
        s.primaryHeld = s.primaryDownNow = true;
      }
      // When a finger or scripted hold is primary, the mouse still records its own press for the
      // UI but leaves the primary position alone.
      if (s.primary == Primary::Mouse) s.pointerPosition = e.position;
      return true;
    }
    case Event::Kind::Move:
      if (s.mouseHeld) {
        s.mouseMoved += e.position - s.mouseHeldPosition;
        s.mouseHeldPosition = e.position;
      }
      // Runs with no button held too, so hovering moves the reported mouse position. Only a
      // primary finger keeps the mouse from doing so.
      if (s.primary != Primary::Finger) s.pointerPosition = e.position;
      return true;
    case Event::Kind::Up:
      if (!s.mouseHeld) return true;  // pressed outside the window: nothing to release
      // A press and release queued together are spread over two frames: the down shows in the
      // first, the up in the second. Code that polls once a frame thus sees both.
      if (s.mouseDownNow) return false;
      s.mouseHeld = false;
      s.mouseUpNow = true;
      if (s.primary == Primary::Mouse) {
        s.primary = Primary::None;
        s.primaryHeld = false;
        s.primaryUpNow = true;
      }
      return true;
    case Event::Kind::Touch: {
      Finger* f = FindFinger(e.id);
      // Moved and Stationary may join a press in the same frame; Began, Ended and Canceled may
      // not.
      bool changesState = e.phase != TouchPhase::Moved && e.phase != TouchPhase::Stationary;
      // A finger that ended accepts nothing more this frame. If id 3 ends and begins again in one
      // batch, the second press waits until the old entry is erased, then makes a new finger with
      // its own press position.
      if (f && (f->endedNow || (changesState && f->beganNow))) return false;
      switch (e.phase) {
        case TouchPhase::Began: {
          if (f) {
            Log::Warning("Input: touch " + std::to_string(e.id) + " began again while down; taken as a move");
            MoveFinger(*f, e.position);
            return true;
          }
          bool takesPrimary = s.primary == Primary::None;
          // Only a press that would become primary has to wait here; further fingers are added
          // beside a held primary at once.
          if (takesPrimary && (s.primaryDownNow || s.primaryUpNow)) return false;
          Finger nf;
          nf.id = e.id;
          nf.pressPosition = nf.position = e.position;
          nf.beganNow = true;
          s.fingers.push_back(nf);
          if (takesPrimary) {
            s.primary = Primary::Finger;
            s.primaryFinger = e.id;
            s.primaryHeld = s.primaryDownNow = true;
            s.pointerPosition = e.position;
          }
          return true;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          if (!f) {
            Log::Warning("Input: touch " + std::to_string(e.id) + " " + PhaseName(e.phase) +
                         " but it never began; ignored");
            return true;
          }
          // The final position is applied before the finger is marked as ended, so the last
          // stretch of a swipe counts in its movement.
          MoveFinger(*f, e.position);
          if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
            f->endedNow = true;
            f->canceled = e.phase == TouchPhase::Canceled;
            if (s.primary == Primary::Finger && s.primaryFinger == f->id) {
              s.primary = Primary::None;
              s.primaryHeld = false;
              s.primaryUpNow = true;
            }
          }
          return true;
      }
      return true;
    }
    case Event::Kind::ScriptDown: {
      // Like a finger: primary only when the primary pointer is free, and no UI routing (the stick that
      // scripts it gets its events itself).
      if (s.primary != Primary::None) return true;
      // The primary role is free, but its last down or up belongs to this frame, so the hold
      // starts in the next.
      if (s.primaryDownNow || s.primaryUpNow) return false;
      s.primary = Primary::Script;
      s.primaryFinger = e.id;
      s.primaryHeld = s.primaryDownNow = true;
      s.pointerPosition = e.position;
      return true;
    }
    case Event::Kind::ScriptUp:
      // A hold that was ignored because another pointer was primary has nothing to release, and
      // neither has a different id.
      if (s.primary != Primary::Script || s.primaryFinger != e.id) return true;
      if (s.primaryDownNow) return false;
      s.primary = Primary::None;
      s.primaryHeld = false;
      s.primaryUpNow = true;
      return true;
    case Event::Kind::Wheel: s.wheel.y += e.amount; return true;
    case Event::Kind::Key: s.keys.push_back(e.id); return true;
    case Event::Kind::Text: s.text += e.text; return true;
  }
  return true;
}

void Queue(Event e) {
  // Installing here as well as in the getters means that queuing an event is enough to get the
  // hook running.
  EnsureInstalled();
  S().queue.push_back(std::move(e));
}

}  // namespace

void Input::Install() {
  auto& hooks = Engine::Get().hooks.input;
  // Looking the token up makes repeated calls harmless and adds the hook again if the engine's
  // list no longer contains it.
  if (!hooks.Contains(HookToken())) HookToken() = hooks.Add(&RunInputPhase);
}

void Input::SetUiRouter(RouterFn route, RouterFn reset) {
  RouteFn() = route;
  ResetFn() = reset;
}

void Input::Reset() {
  State& s = S();
  // Besides held pointers this drops the waiting events and restores the reference screen size.
  // The router functions and hook token live outside State and survive.
  s = State{};
  if (ResetFn()) ResetFn()();
}

void Input::ApplyQueuedEvents() {
  State& s = S();
  // The down and up flags, movement, wheel, keys and text last one frame, so they are cleared
  // before new events arrive. Held state carries over.
  s.mouseDownNow = s.mouseUpNow = false;
  s.primaryDownNow = s.primaryUpNow = false;
  s.mouseMoved = Vec2(0.0f);
  s.wheel = Vec2(0.0f);
  s.keys.clear();
  s.text.clear();
  // Ended fingers stay listed for the frame in which they end, so that readers can see the Ended
  // or Canceled phase, and are removed at the start of the next.
  s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return f.endedNow; }),
                  s.fingers.end());
  for (auto& f : s.fingers) {
    f.beganNow = false;
    f.delta = f.moved = Vec2(0.0f);
  }
  Vec2 pointerBefore = s.pointerPosition;

  size_t applied = 0;
  while (applied < s.queue.size() && Apply(s.queue[applied])) applied++;
  // Everything behind a refused event waits as well, even for other pointers, which keeps the
  // order of arrival. Down, Up, Key gives Down in one frame, then Up and Key in the next.
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));

  // The net change over the batch: moves from x 100 to 130 and back to 120 give 20.
  s.pointerDelta = s.pointerPosition - pointerBefore;
  s.pointers.clear();
  // mouseHeld is already false in the release frame, so mouseUpNow is needed to report the mouse
  // one last time with `ended` set.
  if (s.mouseHeld || s.mouseUpNow) {
    PointerFrame p;
    p.id = kMousePointerId;
    p.began = s.mouseDownNow;
    p.ended = s.mouseUpNow;
    p.pressPosition = s.mousePressPosition;
    p.position = s.mouseHeldPosition;
    p.moved = s.mouseMoved;
    s.pointers.push_back(p);
  }
  for (auto& f : s.fingers) {
    // The order of the tests is the priority: a finger that moved and ended in one frame reports
    // Ended, not Moved.
    if (f.beganNow) f.phase = TouchPhase::Began;
    else if (f.endedNow) f.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    else if (f.delta != Vec2(0.0f)) f.phase = TouchPhase::Moved;
    else f.phase = TouchPhase::Stationary;
    PointerFrame p;
    p.id = f.id;
    p.began = f.beganNow;
    p.ended = f.endedNow;
    p.canceled = f.canceled;
    p.pressPosition = f.pressPosition;
    p.position = f.position;
    p.moved = f.moved;
    s.pointers.push_back(p);
  }
}

// The list is rebuilt on each ApplyQueuedEvents, mouse first and then fingers in order of
// pressing, so references into it must not be kept across frames.
const std::vector<Input::PointerFrame>& Input::Pointers() { return S().pointers; }

bool Input::GetMouseButton(int button) {
  EnsureInstalled();
  // Button 0 stands for the primary pointer, so a finger or scripted hold answers here too; other
  // buttons are never reported.
  return button == 0 && S().primaryHeld;
}
bool Input::GetMouseButtonDown(int button) {
  EnsureInstalled();
  return button == 0 && S().primaryDownNow;
}
bool Input::GetMouseButtonUp(int button) {
  EnsureInstalled();
  return button == 0 && S().primaryUpNow;
}
Vec3 Input::mousePosition() {
  EnsureInstalled();
  return Vec3(S().pointerPosition, 0.0f);
}
Vec2 Input::mouseDelta() {
  EnsureInstalled();
  return S().pointerDelta;
}
Vec2 Input::mouseScrollDelta() {
  EnsureInstalled();
  return S().wheel;
}
int Input::touchCount() {
  EnsureInstalled();
  return static_cast<int>(S().fingers.size());
}

Touch Input::GetTouch(int index) {
  EnsureInstalled();
  auto& fingers = S().fingers;
  // Builds with assertions stop here; with them disabled, the check below returns a default Touch
  // instead.
  assert(index >= 0 && index < static_cast<int>(fingers.size()) && "GetTouch index out of range");
  if (index < 0 || index >= static_cast<int>(fingers.size())) return Touch{};
  const Finger& f = fingers[static_cast<size_t>(index)];
  return Touch{f.id, f.position, f.delta, f.phase};
}

bool Input::GetKeyDown(int key) {
  EnsureInstalled();
  auto& keys = S().keys;
  // Only keys queued for this frame are found; there is no held state for keys.
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

const std::string& Input::inputString() {
  EnsureInstalled();
  return S().text;
}

void Input::SetTextInputActive(bool active) { S().textInput = active; }
bool Input::IsTextInputActive() { return S().textInput; }

void Input::SetScreenSize(int width, int height) {
  // Refusing such sizes keeps the last good one, so ScaleFor never takes the logarithm of zero or
  // a negative ratio.
  if (width <= 0 || height <= 0) {
    Log::Error("Input: screen size must be positive, got " + std::to_string(width) + " x " + std::to_string(height) +
               "; kept " + std::to_string(static_cast<int>(S().screen.x)) + " x " +
               std::to_string(static_cast<int>(S().screen.y)));
    return;
  }
  S().screen = Vec2(static_cast<float>(width), static_cast<float>(height));
}

Vec2 Input::ScreenSize() { return S().screen; }

float Input::ScaleFor(const Vec2& ref, float match) {
  Vec2 screen = S().screen;
  if (ref.x <= 0 || ref.y <= 0) return 1.0f;
  // Blending the two ratios in log space keeps the scale symmetric between wide and tall screens.
  float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
  // With a 1000 x 500 reference on a 2000 x 500 screen the logs are 1 and 0: match 0 gives scale
  // 2, match 1 gives 1, and 0.5 gives about 1.41. Values outside 0 to 1 are clamped.
  return std::exp2(logW + (logH - logW) * std::clamp(match, 0.0f, 1.0f));
}

float Input::ScaleFactor() { return ScaleFor(Vec2(kReferenceWidth, kReferenceHeight), kMatchWidthOrHeight); }

Vec2 Input::ReferenceSize() { return S().screen / ScaleFactor(); }

Vec2 Input::ScreenToReference(const Vec2& px) {
  float k = ScaleFactor();
  // The y axis is flipped as well as scaled: at scale 2 on a screen 1000 high, pixel (200, 900)
  // becomes (100, 50). ReferenceToScreen undoes exactly this, so the two must change together.
  return Vec2(px.x / k, (S().screen.y - px.y) / k);
}

Vec2 Input::ReferenceToScreen(const Vec2& r) {
  float k = ScaleFactor();
  return Vec2(r.x * k, S().screen.y - r.y * k);
}

static Event MakeEvent(Event::Kind kind, const Vec2& position = Vec2(0.0f), int id = 0) {
  Event e;
  e.kind = kind;
  e.position = position;
  e.id = id;
  return e;
}

void Input::QueueScriptedHold(int id, float x, float y) {
  Event e = MakeEvent(Event::Kind::ScriptDown, Vec2(x, y));
  e.id = id;
  Queue(e);
}
void Input::QueueScriptedRelease(int id) {
  Event e;
  e.kind = Event::Kind::ScriptUp;
  e.id = id;
  Queue(e);
}
void Input::QueuePointerDown(float x, float y) { Queue(MakeEvent(Event::Kind::Down, Vec2(x, y))); }
void Input::QueuePointerMove(float x, float y) { Queue(MakeEvent(Event::Kind::Move, Vec2(x, y))); }
// No position is carried, so the release is reported where the mouse was last seen while held.
void Input::QueuePointerUp() { Queue(MakeEvent(Event::Kind::Up)); }
void Input::QueueTouch(int fingerId, TouchPhase phase, float x, float y) {
  Event e = MakeEvent(Event::Kind::Touch, Vec2(x, y), fingerId);
  e.phase = phase;
  Queue(std::move(e));
}
void Input::QueueWheel(float dy) {
  Event e = MakeEvent(Event::Kind::Wheel);
  e.amount = dy;
  Queue(std::move(e));
}
void Input::QueueKey(int key) { Queue(MakeEvent(Event::Kind::Key, Vec2(0.0f), key)); }
void Input::QueueText(const std::string& utf8) {
  Event e = MakeEvent(Event::Kind::Text);
  e.text = utf8;
  Queue(std::move(e));
}
size_t Input::QueuedCount() { return S().queue.size(); }

}  // namespace kr

// Adds Input::Reset to the engine's resets, so running those also clears held pointers and waiting
// events.
KR_REGISTER(Input) { kr::Engine::Get().resets.Add(&kr::Input::Reset); }
