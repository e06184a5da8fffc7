/*
 * Copies its flag into the shared GlobalDatas state at start, then switches its own node on or off
 * to match.
 */
#include "diagnostics/DebugSwitchParent.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "state/GlobalDatas.h"

void DebugSwitchParent::Start() {
  GlobalDatas::debugOn = debugOn;
  GetNode()->SetActive(debugOn);
}

KR_REGISTER(DebugSwitchParent) {
  kr::RegisterClass<DebugSwitchParent>("DebugSwitchParent").Field("debugOn", &DebugSwitchParent::debugOn);
}
