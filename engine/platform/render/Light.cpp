/*
 * Takes the light's direction from its node on each call, so turning the node turns the light with
 * no stored copy to update, and registers the tunable fields by name.
 */
#include "platform/render/Light.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace kr {

Vec3 Light::Direction() const { return GetNode()->Forward(); }

}  // namespace kr

KR_REGISTER(Light) {
  kr::RegisterClass<kr::Light>("Light")
      .Field("color", &kr::Light::color)
      .Field("intensity", &kr::Light::intensity)
      .Field("shadows", &kr::Light::shadows)
      .Field("shadowStrength", &kr::Light::shadowStrength)
      .Field("ambientColor", &kr::Light::ambientColor)
      .Field("ambientGroundColor", &kr::Light::ambientGroundColor);
}
