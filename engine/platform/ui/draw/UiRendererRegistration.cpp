// Puts the UI overlay in place, for the window, offscreen runs and render tests alike.
#include "platform/core/Registry.h"
#include "platform/ui/draw/UiRenderer.h"

KR_REGISTER(UiRenderer) { kr::UiRenderer::Install(); }
