// Opening a web address in the system browser, behind a platform interface; the stand-in here says
// on screen which address it was given and opens nothing.
#pragma once
#include <memory>
#include <string>

namespace kr {

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void OpenAddress(const std::string& address) = 0;

  // Gives only an http or https address to the platform; anything else is logged and dropped.
  static bool Open(const std::string& address);
  static bool IsWebAddress(const std::string& address);
  // Null puts the stand-in back.
  static void Set(std::unique_ptr<Browser> browser);
};

}  // namespace kr
