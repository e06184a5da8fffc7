/*
 * Turns its node on or off once, at Start, by the debug flag.
 */
#include "diagnostics/DebugSwitch.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "state/GlobalDatas.h"

void DebugSwitch::Start() { GetNode()->SetActive(GlobalDatas::debugOn); }

KR_REGISTER(DebugSwitch) { kr::RegisterClass<DebugSwitch>("DebugSwitch"); }
