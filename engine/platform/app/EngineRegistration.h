// The engine's reflected classes and start-up hooks, registered by one explicit call before anything runs.
#pragma once

namespace kr {

// Bases before the classes built on them; calling it again does nothing.
void RegisterEngine();

}  // namespace kr
