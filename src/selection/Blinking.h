// The blinking "enter" hints: every second each hint's text turns off, or back on while its object is shown.
#pragma once
#include <vector>

#include "platform/ui/Text.h"
#include "platform/routine/Routine.h"

kr::Routine BlinkHints(std::vector<kr::Ref<kr::Text>> hints);
