// Reads a whole checked file (a room, a screen) into memory, saying which file could not be read.
#pragma once
#include <filesystem>
#include <string>

namespace schema {

// `kind` names the file in the message: "<path>: cannot open the room file".
bool ReadTextFile(const std::filesystem::path& path, const std::string& kind, std::string& text, std::string& error);

}  // namespace schema
