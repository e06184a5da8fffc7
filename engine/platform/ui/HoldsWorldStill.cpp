/*
 * Asks the renderer to hold the world when enabled, and to let go when disabled or destroyed.
 */
#include "platform/ui/HoldsWorldStill.h"

#include "platform/render/Renderer.h"

namespace kr {

void HoldsWorldStill::OnEnable() { Renderer::Get().HoldWorld(true); }
void HoldsWorldStill::OnDisable() { Renderer::Get().HoldWorld(false); }
void HoldsWorldStill::OnDestroy() { Renderer::Get().HoldWorld(false); }

}  // namespace kr
