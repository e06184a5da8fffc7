// The platform's share sheet for a text and an address; the stand-in here copies both to the clipboard
// and says so on screen.
#pragma once
#include <memory>
#include <string>

namespace kr {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void ShareText(const std::string& text, const std::string& address) = 0;

  static void Share(const std::string& text, const std::string& address);
  // Null puts the stand-in back.
  static void Set(std::unique_ptr<ShareSheet> sheet);
  // What the stand-in copied last: the system clipboard's text when there is a window, else its own.
  static std::string LastCopied();
};

}  // namespace kr
