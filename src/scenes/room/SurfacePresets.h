// Named physics surfaces of the things in a house; room files pick one by name or give their own values.
#pragma once
#include <string>

#include "platform/physics/PhysicsMaterial.h"
#include "scenes/room/RoomDesc.h"

namespace room {

class SurfacePresets {
 public:
  // Null for an unknown name.
  static const SurfaceDesc* Find(const std::string& name);
  static std::string Names();  // for messages
  // Shots leave at speeds that grow with √gravity, so a preset's drags grow the same way to keep
  // a putt's length in every room. Values written out in a room file are taken as they are.
  static SurfaceDesc AtGravity(const SurfaceDesc& preset, float gravity);
  // Room surfaces multiply their values with what touches them, so against the ball below they act
  // with exactly the values written in the room.
  static kr::PhysicsMaterial ToPhysics(const SurfaceDesc& s);
  // What the ball is made of: neutral, so each ground decides how it grips, rolls and bounces.
  // The hole set-up gives it to the ball; the grounds are tuned against it.
  static kr::PhysicsMaterial Ball();
};

}  // namespace room
