// What the scenario runner does to the player's input: queued pointer, touch, wheel and key events, and
// the on-screen sticks held at a reading.
#pragma once
#include <map>
#include <string>

#include "platform/app/ScenarioCommand.h"

namespace kr {

// Events are queued and apply in the next frame's input phase; nothing here runs a frame.
class ScenarioInput {
 public:
  void PointerDown(float x, float y);
  void PointerMove(float x, float y);
  void PointerUp();
  // A finger lifts where it last was.
  void Touch(int id, ScenarioCommand::TouchPhase phase, float x, float y);
  void Wheel(float dy);
  void Key(int keyCode);
  void Type(const std::string& utf8);
  // A stick is found by its node's name (see FindStick); none live throws ScenarioError (Unavailable).
  void HoldStick(const std::string& name, float h, float v);
  void ReleaseStick(const std::string& name);

 private:
  struct Point {
    float x = 0, y = 0;
  };
  std::map<int, Point> fingers_;
};

}  // namespace kr
