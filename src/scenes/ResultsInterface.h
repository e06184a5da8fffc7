// The hole's end panels from their screen files, wired to the hole's controller: the hole-end panel, the
// course table, the championship banner and the release notice.
#pragma once
#include <string>

#include "platform/core/Scene.h"

class GameController;

namespace ResultsInterface {

// Builds every panel it can; `error` gathers what a screen file got wrong (a panel whose file is refused is
// left out, and the hole plays on without it).
bool Build(kr::Scene& scene, GameController& gc, std::string& error);

}  // namespace ResultsInterface
