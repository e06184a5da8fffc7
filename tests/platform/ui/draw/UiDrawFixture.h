// Offscreen UI drawing: canvases in a clean engine, boxes placed by their bottom-left corner in
// canvas units, and where canvas points land in the 320 x 240 picture.
#pragma once
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/input/Input.h"
#include "platform/render/RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/draw/UiRenderer.h"

namespace kr::test {

class UiDrawFixture : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Input::SetScreenSize(kWidth, kHeight);
    UiRenderer::Install();
  }
  void TearDown() override { RenderFixture::TearDown(); }

  Canvas* MakeCanvas(int sortingOrder, const std::string& name = "Canvas") {
    Canvas* c = S().CreateNode(name)->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  static Node* Box(Node* parent, const std::string& name, Vec2 corner, Vec2 size, Color color = Color(1, 1, 1, 1)) {
    Node* n = parent->CreateChild(name);
    auto* rt = RectTransform::Of(n);
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f);
    rt->anchoredPosition = corner;
    rt->sizeDelta = size;
    n->AddComponent<UiImage>()->color = color;
    return n;
  }
  static UiImage* ImageOf(Node* n) { return n->GetComponent<UiImage>(); }

  // Pixels per canvas unit on this picture.
  static float K() { return Input::ScaleFactor(); }
  // The pixel (top-left origin) a canvas point lands on.
  static int PxX(float x) { return static_cast<int>(x * K()); }
  static int PxY(float y) { return kHeight - 1 - static_cast<int>(y * K()); }
  static Rgba8 At(const PixelImage& img, Vec2 canvasPoint) { return img.At(PxX(canvasPoint.x), PxY(canvasPoint.y)); }

  PixelImage Draw() {
    PixelImage img = Render();
    if (const char* dir = std::getenv("KR_RENDER_TEST_OUT"))
      img.WritePng(std::string(dir) + "/uidraw_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                   ".png");
    return img;
  }
  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60);
  }
};

inline bool Near(Rgba8 p, int r, int g, int b, int tolerance = 4) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

}  // namespace kr::test

namespace kr {
// Found by argument lookup, so failed pixel checks print the colour they saw.
inline std::ostream& operator<<(std::ostream& os, const Rgba8& p) {
  return os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
}  // namespace kr
