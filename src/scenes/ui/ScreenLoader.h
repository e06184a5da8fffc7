// Builds a screen from its file: assets/screens/<name>.json, checked whole, read once and again only when
// the file changes, so a screen can be tuned without rebuilding the game.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "scenes/ui/Screen.h"

namespace screen {

// `refs` are the names the calling code wires: a file that lacks one is refused like any other problem.
// On failure nothing is built and `error` names the file, the JSON path and what is wrong, one line each.
bool BuildScreen(kr::Scene& scene, const std::string& name, const std::vector<std::string>& refs, Screen& out,
                 std::string& error);
bool BuildScreenFile(kr::Scene& scene, const std::filesystem::path& file, const std::vector<std::string>& refs,
                 Screen& out, std::string& error);
// The screen in `text` as if read from `file` (tests and tools); not cached.
bool BuildScreenText(kr::Scene& scene, const std::string& text, const std::string& file,
                     const std::vector<std::string>& refs, Screen& out, std::string& error);

// Where BuildScreen looks for a screen of that name.
std::filesystem::path ScreenFile(const std::string& name);

}  // namespace screen
