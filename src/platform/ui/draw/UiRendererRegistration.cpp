// Puts the UI overlay in place at start-up, for the window, offscreen runs and render tests alike.
#include "platform/ui/draw/UiRenderer.h"

namespace {
const bool kInstalled = (kr::UiRenderer::Install(), true);
}  // namespace
