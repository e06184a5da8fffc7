// The 3D cards of the select screens, built from the primitive shapes the rooms use.
#pragma once
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"

namespace CardModels {

// The four course cards: a small house, a bigger house, a mansion, the end of the adverts.
void SmallHouse(kr::Node* card);
void BigHouse(kr::Node* card);
void Mansion(kr::Node* card);
void NoAds(kr::Node* card);

// A hole's card: its room at a small scale on a stand when the room file is there, else a
// "coming soon" board. Returns whether the room was there.
bool HoleCard(kr::Scene& scene, kr::Node* card, const std::string& sceneName);

}  // namespace CardModels
