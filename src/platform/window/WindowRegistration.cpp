// Makes the window loop the game's windowed runner as soon as the program starts.
#include "platform/app/App.h"
#include "platform/window/WindowRunner.h"

namespace {
const bool kRegistered = (kr::App::SetWindowedRunner(&kr::WindowRunner::Run), true);
}  // namespace
