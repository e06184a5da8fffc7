/*
 * Connects a component to the engine and the routine scheduler: enable changes become callbacks,
 * routines start with this component as owner, and destruction empties its slot in the engine's
 * list.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/routine/RoutineScheduler.h"

namespace kr {

Component::~Component() { Engine::Get().Unregister(this); }

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->IsActiveInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored either way; on an inactive node, OnEnable waits for activation.
  if (!node_ || !node_->IsActiveInHierarchy() || IsDestroying()) return;
  if (on) Engine::CallAwakeAndEnable(this);
  else Engine::CallDisable(this);
}

uint64_t Component::StartRoutine(Routine routine) {
  if (!node_ || !node_->IsActiveInHierarchy() || IsDestroying()) return 0;
  return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(uint64_t id) { RoutineScheduler::Get().Stop(id); }
void Component::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }

}  // namespace kr
