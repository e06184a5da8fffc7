// The tutorial's pictures and finger icons, painted from shapes and added to the icon painter by name.
#pragma once
#include <string>
#include <vector>

namespace tutorial_art {

// Every sprite name AddAll adds, pictures and icons.
const std::vector<std::string>& Names();
// Adds them once; later calls do nothing.
void AddAll();

}  // namespace tutorial_art
