/*
 * Steps the engine through three frames of 1/60 second and returns zero, whatever the command
 * line.
 */
#include "platform/app/App.h"

#include "platform/core/Engine.h"

namespace kr {

int App::Main(int, char**) {
  for (int i = 0; i < 3; ++i) Engine::Get().Frame(1.0 / 60.0);
  return 0;
}

}  // namespace kr
