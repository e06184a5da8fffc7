// The angle gauge's dots follow the needle's turn about z, in degrees, outward from the hub.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/GaugeNeedle.h"

TEST(GaugeNeedle, DotsLieAlongTheNeedlesAngle) {
  kr::Engine::Get().Reset();
  kr::Scene& s = kr::SceneManager::Get().GetPersistentScene();
  kr::Node* gauge = s.CreateNode("Gauge");
  kr::Node* needle = gauge->CreateChild("AngleLine");
  auto* drawn = gauge->AddComponent<GaugeNeedle>();
  drawn->needle = needle;
  for (int i = 0; i < 3; ++i) drawn->dots.emplace_back(kr::RectTransform::Of(gauge->CreateChild("Dot")));
  const float angles[] = {0.0f, 40.0f, 90.0f};
  for (float a : angles) {
    needle->SetRotation(kr::QuatFromEuler(kr::Vec3(0, 0, a)));
    // The dots are read only after a frame has run, since that is when the component can carry the
    // new rotation over to them.
    kr::Engine::Get().Frame(1.0 / 60);
    kr::Vec2 p = drawn->dots[2]->anchoredPosition;
    // The dot at index 2 is the third from the hub, so it lies three spacings out: at 90 degrees x
    // is about 0 and y is the whole distance.
    float r = drawn->spacing * 3;
    EXPECT_NEAR(p.x, r * std::cos(a * kr::kDeg2Rad), 1e-3f) << a;
    EXPECT_NEAR(p.y, r * std::sin(a * kr::kDeg2Rad), 1e-3f) << a;
  }
  // The gauge was made in the persistent scene, so the engine is reset again before another test
  // uses it.
  kr::Engine::Get().Reset();
}
