/*
 * Passes scenario input on to the engine. Pointer, touch, wheel, key and text events go into
 * Input's queue, while stick commands look up a live Joystick by name and set it directly. The one
 * piece of state is the last position of each finger, which supplies the place where it lifts.
 */
#include "platform/app/ScenarioInput.h"

#include <algorithm>
#include <cctype>

#include "platform/app/ScenarioError.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"

namespace kr {

void ScenarioInput::PointerDown(float x, float y) { Input::QueuePointerDown(x, y); }
void ScenarioInput::PointerMove(float x, float y) { Input::QueuePointerMove(x, y); }
void ScenarioInput::PointerUp() { Input::QueuePointerUp(); }

void ScenarioInput::Touch(int id, ScenarioCommand::TouchPhase phase, float x, float y) {
  if (phase == ScenarioCommand::TouchPhase::Up) {
    // The caller's x and y are not used for a lift. An id with no stored position reads as 0, 0.
    Point last = fingers_[id];
    fingers_.erase(id);
    x = last.x;
    y = last.y;
  } else {
    fingers_[id] = {x, y};
  }
  TouchPhase p = phase == ScenarioCommand::TouchPhase::Down   ? TouchPhase::Began
                 : phase == ScenarioCommand::TouchPhase::Move ? TouchPhase::Moved
                                                              : TouchPhase::Ended;
  Input::QueueTouch(id, p, x, y);
}

void ScenarioInput::Wheel(float dy) { Input::QueueWheel(dy); }
void ScenarioInput::Key(int keyCode) { Input::QueueKey(keyCode); }
void ScenarioInput::Type(const std::string& utf8) { Input::QueueText(utf8); }

static std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "pull" is the Joystick on the node named PullStick; failing that, the first whose node name
// contains the word. Either way case does not matter, and a live, enabled stick comes first.
static Joystick* FindStick(const std::string& name) {
  const std::string want = Lower(name);
  Joystick* best = nullptr;
  int bestRank = 0;
  for (Component* c : Engine::Get().Components()) {
    auto* stick = dynamic_cast<Joystick*>(c);
    if (!stick || stick->IsDestroying() || !stick->GetNode()) continue;
    std::string node = Lower(stick->GetNode()->name);
    // For "pull", a node PullStick ranks 4 and PullBar 2, and being enabled adds 1. A disabled
    // PullStick (4) therefore still beats an enabled PullBar (3).
    int rank = node == want + "stick" ? 4 : node.find(want) != std::string::npos ? 2 : 0;
    if (rank == 0) continue;
    if (stick->IsActiveAndEnabled()) rank++;
    // The strict comparison keeps the first of several equal sticks.
    if (rank > bestRank) {
      best = stick;
      bestRank = rank;
    }
  }
  if (!best) throw ScenarioError::Unavailable("no stick named " + name + " in the loaded scenes");
  return best;
}

void ScenarioInput::HoldStick(const std::string& name, float h, float v) { FindStick(name)->SetHeldReading(h, v); }

void ScenarioInput::ReleaseStick(const std::string& name) { FindStick(name)->Release(); }

}  // namespace kr
