// Shared set-up of the offscreen render tests: one offscreen GL context, a clean engine, helpers to
// build a small scene and read pixels where world points land.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"

namespace kr::test {

// Gives each offscreen render test a freshly reset engine, while one GL context is created on
// first use and then shared. SetUp fills the static pointer through the returned reference, makes
// the context current, and only then resets the engine, quality level and batching. A test adds a
// camera, light and meshes to the persistent scene, calls Render, and reads colours with PixelAt.
inline std::unique_ptr<GlContext>& SharedContext() {
  static std::unique_ptr<GlContext> ctx;
  return ctx;
}

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    auto& ctx = SharedContext();
    if (!ctx) {
      std::string error;
      ctx = GlContext::Create({kWidth, kHeight, "render test", true, false, false}, &error);
      // On failure the pointer stays null, so the next test tries again, and the assert leaves
      // SetUp before a null context is used.
      ASSERT_TRUE(ctx) << error;
    }
    ctx->MakeCurrent();
    Engine::Get().Reset();
    QualitySettings::SetQualityLevel(0);
    // The renderer outlives a test, so a test that turned batching off must not affect the next.
    Renderer::Get().staticBatching = true;
  }
  void TearDown() override {
    Engine::Get().Reset();
    QualitySettings::SetQualityLevel(0);
  }

  Scene& S() { return SceneManager::Get().GetPersistentScene(); }

  Camera* AddCamera(const Vec3& position, const Vec3& lookAt, float fov = 50.0f) {
    Node* n = S().CreateNode("camera");
    n->SetPosition(position);
    n->SetRotation(LookRotation(lookAt - position));
    Camera* c = n->AddComponent<Camera>();
    c->fieldOfView = fov;
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1);
    return c;
  }
  Light* AddSun(const Vec3& direction) {
    Node* n = S().CreateNode("sun");
    n->SetRotation(LookRotation(direction));
    Light* l = n->AddComponent<Light>();
    l->color = Color(1, 1, 1, 1);
    l->shadowStrength = 1.0f;
    return l;
  }
  MeshRenderer* AddMesh(const char* name, MeshData data, const Vec3& position, const Color& color,
                        RenderMode mode = RenderMode::Opaque) {
    Node* n = S().CreateNode(name);
    n->SetPosition(position);
    return n->AddComponent<MeshRenderer>(Mesh::Create(std::move(data), name), std::make_shared<Material>(color, mode));
  }

  PixelImage Render() {
    Renderer::Get().RenderFrame(kWidth, kHeight);
    return PixelImage::ReadFramebuffer(0, 0, kWidth, kHeight);
  }
  // The pixel a world point lands on (image rows top first).
  static Rgba8 PixelAt(const PixelImage& img, const Camera& cam, const Vec3& world) {
    Vec3 s = cam.WorldToScreenPoint(world, kWidth, kHeight);
    // Screen y grows upward but image rows go down: with 240 rows, y 0.5 reads row 239 and y 239.5
    // reads row 0. The point must project inside the frame, as nothing is clamped here.
    return img.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  }
  // The weights add up to 10, so white stays 255, while pure green gives 1530 / 10 = 153.
  static int Luma(Rgba8 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }
};

}  // namespace kr::test
