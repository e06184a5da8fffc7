// Builds the tutorial overlay (hidden) under a node, wired to its Tutorial component.
#pragma once

namespace kr {
class Node;
}
class Tutorial;

// The pages are laid out on a 1200 x 1100 card and drawn at kPageScale, so the card's fixed
// positions (where the finger icons move) fit the shortest wide screen, 21:9.
Tutorial* BuildTutorialOverlay(kr::Node* parent);

constexpr float kTutorialPageScale = 0.84f;
constexpr int kTutorialSortingOrder = 950;  // over every scene's screens, under the scene cover
