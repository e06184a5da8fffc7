/*
 * Reads a file's bytes unchanged into a string, setting `text` only on success and `error` only on
 * failure.
 */
#include "scenes/schema/TextFile.h"

#include <fstream>
#include <sstream>

namespace schema {

bool ReadTextFile(const std::filesystem::path& path, const std::string& kind, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot open the " + kind + " file";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  // Only `in` is tested: an empty file sets failbit on `s`, yet still succeeds with empty text.
  if (in.bad()) {
    error = path.string() + ": cannot read the " + kind + " file";
    return false;
  }
  text = s.str();
  return true;
}

}  // namespace schema
