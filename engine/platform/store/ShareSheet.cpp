/*
 * Sends a text and an address to the current share sheet, by default one that joins them with a
 * space and copies them to the clipboard. The joined text is stored before the clipboard is tried,
 * so LastCopied returns it even when that copy fails.
 */
#include "platform/store/ShareSheet.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/ui/Toast.h"

namespace kr {

namespace {

std::string& Copied() {
  static std::string text;
  return text;
}

class ClipboardShare : public ShareSheet {
 public:
  void ShareText(const std::string& text, const std::string& address) override {
    std::string both = text + " " + address;
    Copied() = both;
    // Without a window (headless runs) SDL has no clipboard; the copy is kept here alone.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      Log::Info("Share: \"" + both + "\" kept in memory; this run has no clipboard");
      Toast::Show("Shared (no clipboard in this run): " + both);
      return;
    }
    // SDL returns 0 on success and leaves the reason for a failure in SDL_GetError.
    if (SDL_SetClipboardText(both.c_str()) != 0) {
      Log::Warning(std::string("Share: the clipboard refused the text: ") + SDL_GetError());
      Toast::Show("Could not copy to the clipboard");
      return;
    }
    Log::Info("Share: copied \"" + both + "\" to the clipboard");
    Toast::Show("Copied to the clipboard: " + both);
  }
};

std::unique_ptr<ShareSheet>& Current() {
  static std::unique_ptr<ShareSheet> sheet = std::make_unique<ClipboardShare>();
  return sheet;
}

}  // namespace

void ShareSheet::Share(const std::string& text, const std::string& address) { Current()->ShareText(text, address); }

void ShareSheet::Set(std::unique_ptr<ShareSheet> sheet) {
  Current() = sheet ? std::move(sheet) : std::make_unique<ClipboardShare>();
}

// Empty until ClipboardShare first shares; a sheet put in with Set does not change it.
std::string ShareSheet::LastCopied() { return Copied(); }

}  // namespace kr
