// The game's reflected classes and its scenes, registered by explicit calls from main and the test mains.
#pragma once

// The game's classes; the engine's must be registered first.
void RegisterGameTypes();
// The boot, the title and every hole whose room file is in the asset folder, so the folder must be known.
void RegisterScenes();
// Engine, game types and scenes in that order.
void RegisterEverything();
