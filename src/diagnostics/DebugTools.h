// Builds what debug mode shows (the log panel, the console and its corner button) under a node of the
// persistent root, behind a DebugSwitchParent set from the settings and --debug.
#pragma once

namespace kr {
class Node;
}

constexpr int kDebugSortingOrder = 1200;  // over everything, the scene cover included

void BuildDebugTools(kr::Node* parent, bool debugOn);
