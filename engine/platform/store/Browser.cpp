#include "platform/store/Browser.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/ui/Toast.h"

namespace kr {

namespace {

// No shell, no helper program: the address only goes to the log and the screen.
class StandInBrowser : public Browser {
 public:
  void OpenAddress(const std::string& address) override {
    Log::Info("Browser: open " + address);
    Toast::Show("Would open in the browser: " + address);
  }
};

std::unique_ptr<Browser>& Current() {
  static std::unique_ptr<Browser> browser = std::make_unique<StandInBrowser>();
  return browser;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin());
}

}  // namespace

bool Browser::IsWebAddress(const std::string& address) {
  if (!StartsWith(address, "https://") && !StartsWith(address, "http://")) return false;
  // A blank or control character would let the address be read as more than one.
  return std::none_of(address.begin(), address.end(),
                      [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool Browser::Open(const std::string& address) {
  if (!IsWebAddress(address)) {
    Log::Error("Browser: not opening \"" + address + "\": not an http or https address");
    return false;
  }
  Current()->OpenAddress(address);
  return true;
}

void Browser::Set(std::unique_ptr<Browser> browser) {
  Current() = browser ? std::move(browser) : std::make_unique<StandInBrowser>();
}

}  // namespace kr
