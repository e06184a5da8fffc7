// Makes the window loop the game's windowed runner.
#include "platform/app/App.h"
#include "platform/core/Registry.h"
#include "platform/window/WindowRunner.h"

KR_REGISTER(WindowRunner) { kr::App::SetWindowedRunner(&kr::WindowRunner::Run); }
