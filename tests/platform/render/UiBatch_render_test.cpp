// The UI batch drawn as an overlay: rounded rectangles, circles, rings, clipping, images and rich text.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/render/UiBatch.h"

using namespace kr;

namespace {

// Draws through UiBatch inside a renderer overlay and judges the result by reading pixels back.
// Draw registers the test's callback, renders one frame and returns the image; the callback runs
// during that frame, so layouts it stores through captured references are ready when Draw returns.
// The tests then sample points worked out from the shapes' geometry or from the returned glyph
// quads. The overlay stays registered until the next Draw or TearDown, with token as the only
// record of it.
class UiBatchDraw : public test::RenderFixture {
 protected:
  // The callback may refer to locals of the test body, which are gone by now, so it must be
  // removed before another frame can run it.
  void TearDown() override {
    if (token) Renderer::Get().RemoveOverlay(token);
    RenderFixture::TearDown();
  }
  // Drops the overlay of an earlier call first, so two calls in one test give two independent
  // images.
  PixelImage Draw(std::function<void(UiBatch&)> fn) {
    if (token) Renderer::Get().RemoveOverlay(token);
    // The function is copied into the overlay because the overlay outlives this call.
    token = Renderer::Get().AddOverlay([fn](UiBatch& ui, int, int) { fn(ui); });
    PixelImage img = Render();
    // The file is named after the running test, so a second Draw in the same test replaces the
    // first picture.
    if (const char* dir = std::getenv("KR_RENDER_TEST_OUT"))
      img.WritePng(std::string(dir) + "/ui_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    return img;
  }
  // Zero means that no overlay is registered.
  int token = 0;
};

TEST_F(UiBatchDraw, ShapesHaveRoundCornersHolesAndStayInTheirClip) {
  PixelImage img = Draw([](UiBatch& ui) {
    ui.DrawRoundedRect({20, 20, 100, 60}, 20, Color(1, 0, 0, 1));
    ui.DrawCircle({200, 50}, 30, Color(0, 1, 0, 1));
    ui.DrawRing({270, 50}, 30, 6, Color(0, 0, 1, 1));
    // Leaves x 20 to 70 and y 120 to 220 of the wide white rectangle, hence the samples at x 40
    // inside and at 10 and 100 outside.
    ui.PushClipRect({20, 120, 50, 100});
    ui.DrawRect({0, 120, 300, 100}, Color(1, 1, 1, 1));
    ui.PopClipRect();
  });
  EXPECT_GT(img.At(70, 50).r, 250);
  EXPECT_GT(img.At(25, 50).r, 250) << "the straight left edge is filled";
  // The corner's arc is centred at (40, 40) with radius 20; this pixel is 18 away on both axes,
  // about 25 in all.
  EXPECT_LT(img.At(22, 22).r, 30) << "the corner is cut round";
  EXPECT_GT(img.At(200, 50).g, 250);
  // 24 on both axes is about 34 from the centre: beyond the radius of 30 but still inside the
  // circle's bounding square.
  EXPECT_LT(img.At(200 + 24, 50 - 24).g, 30) << "outside the circle's radius along the diagonal";
  EXPECT_LT(img.At(270, 50).b, 30) << "the ring's hole";
  EXPECT_GT(img.At(270 + 27, 50).b, 200) << "the ring's band";
  EXPECT_GT(img.At(40, 150).r, 250) << "inside the clip";
  EXPECT_LT(img.At(100, 150).r, 30) << "outside the clip";
  EXPECT_LT(img.At(10, 150).r, 30) << "outside the clip";
}

// A large ring goes down as a band of segments; it must look as the whole square drawn with its shape,
// clipped, half transparent and over what is under it.
TEST_F(UiBatchDraw, ALargeRingDrawnInSegmentsMatchesTheRingOfOneSquare) {
  // Leaves its clip pushed so that the ring drawn next is cut at x 250; each caller has to pop it.
  auto scene = [](UiBatch& ui) {
    ui.DrawRect({0, 0, 320, 240}, Color(0.2f, 0.5f, 0.3f, 1));
    ui.PushClipRect({0, 0, 250, 240});
  };
  // With alpha below 1, a pixel covered by two segments would differ from one covered once, so an
  // overlap would show in the comparison.
  Color ring(1, 0.8f, 0.2f, 0.7f);
  PixelImage segments = Draw([&](UiBatch& ui) {
    scene(ui);
    ui.DrawRing({160, 120}, 100, 9, ring);
    ui.PopClipRect();
  });
  PixelImage square = Draw([&](UiBatch& ui) {
    scene(ui);
    // A 200 wide square with corner radius 100 is a circle around (160, 120), the same ring as
    // above.
    ui.DrawRoundedRectOutline({60, 20, 200, 200}, 100, 9, ring);
    ui.PopClipRect();
  });
  int worst = 0;
  for (int y = 0; y < segments.Height(); ++y)
    for (int x = 0; x < segments.Width(); ++x) {
      Rgba8 a = segments.At(x, y), b = square.At(x, y);
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  EXPECT_LE(worst, 2);
  // 96 from the centre lies in the band from 91 to 100. Red there is 0.7 of 255 plus 0.3 of the
  // background's 51, about 194.
  EXPECT_GT(segments.At(160, 120 - 96).r, 180) << "the band is drawn";
  EXPECT_LT(segments.At(160, 120).r, 60) << "its middle is not";
  // 95 from the centre would be in the band too, but it is past the clip's edge at 250, so the
  // background's 51 remains.
  EXPECT_LT(segments.At(255, 120).r, 100) << "and clipped";
}

TEST_F(UiBatchDraw, RichTextColourTagPaintsOnlyTheTaggedWords) {
  TextStyle style;
  style.size = 40;
  style.color = Color(1, 1, 1, 1);
  TextLayoutResult layout;
  PixelImage img = Draw([&](UiBatch& ui) {
    layout = ui.DrawText("<color=#FF0000>HHHH</color>HHHH", {10, 80, 300, 60}, style);
  });
  // Eight letters give eight quads; the tags give none.
  ASSERT_EQ(layout.quads.size(), 8u);
  // Split at the boundary between the fourth and fifth glyph.
  int split = static_cast<int>(layout.quads[4].rect.x) - 1;
  int left = static_cast<int>(layout.quads[0].rect.x), right = static_cast<int>(layout.quads[7].rect.x + layout.quads[7].rect.width);
  int top = static_cast<int>(layout.quads[0].rect.y), bottom = static_cast<int>(layout.quads[0].rect.y + layout.quads[0].rect.height);
  int red = 0, white = 0, wrongLeft = 0, wrongRight = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      Rgba8 p = img.At(x, y);
      // The strict limits leave out edge pixels that blend with the background, so these add to
      // neither count.
      bool isRed = p.r > 200 && p.g < 60 && p.b < 60;
      bool isWhite = p.r > 200 && p.g > 200 && p.b > 200;
      if (x < split) {
        red += isRed;
        wrongLeft += isWhite;
      } else {
        white += isWhite;
        // Looser than isRed, so that fainter red at a glyph's edge is caught on the untagged side
        // as well.
        wrongRight += p.g < 100 && p.r > 150;
      }
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 100);
  EXPECT_EQ(wrongLeft, 0);
  EXPECT_EQ(wrongRight, 0);
}

TEST_F(UiBatchDraw, TextShadowSitsBehindAndImagesAreTinted) {
  TextStyle style;
  style.size = 48;
  TextEffect shadow;
  shadow.kind = TextEffect::Kind::Shadow;
  shadow.color = Color(0, 0, 1, 1);
  shadow.offset = {6, 6};
  std::vector<uint8_t> px = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
  Texture checker(2, 2, TextureFormat::Rgba8, px, false);
  TextLayoutResult layout;
  PixelImage img = Draw([&](UiBatch& ui) {
    layout = ui.DrawText("I", {20, 20, 100, 100}, style, shadow);
    ui.DrawImage(checker, {200, 100, 100, 100}, Color(1, 1, 0, 1));
  });
  ASSERT_FALSE(layout.quads.empty());
  const PixelRect& r = layout.quads[0].rect;
  Rgba8 glyph = img.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
  EXPECT_GT(glyph.r, 200) << "the text in front";
  // Three pixels under the glyph's quad is clear of the text but still within the shadow, which
  // reaches six lower.
  Rgba8 below = img.At(static_cast<int>(r.x + r.width / 2 + 6), static_cast<int>(r.y + r.height + 3));
  EXPECT_GT(below.b, 200) << "the shadow shows below the glyph";
  EXPECT_LT(below.r, 60);
  // The image starts at (200, 100) and each texel covers 50 by 50 pixels, so these are the centres
  // of the two upper cells.
  Rgba8 topLeft = img.At(225, 125), topRight = img.At(275, 125);
  EXPECT_GT(topLeft.r, 240);
  EXPECT_GT(topLeft.g, 240);
  EXPECT_LT(topLeft.b, 20) << "white tinted yellow";
  EXPECT_LT(topRight.r, 20) << "the texture's black cell";
}

// The clip cuts the quads, so what is left must show the part of the texture it showed before the cut,
// not the whole texture squeezed into it.
TEST_F(UiBatchDraw, AClippedImageOrTextKeepsItsPixelsWhereTheyWere) {
  std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};  // red left, blue right
  Texture halves(2, 1, TextureFormat::Rgba8, px, false);
  TextStyle style;
  style.size = 96;
  TextLayoutResult whole, cut;
  PixelImage full = Draw([&](UiBatch& ui) { whole = ui.DrawText("W", {20, 120, 200, 120}, style); });
  PixelImage img = Draw([&](UiBatch& ui) {
    // The image spans x 100 to 200 with its halves meeting at 150. Were the whole texture squeezed
    // into the remaining 130 to 200, they would meet at 165 and the sample at x 160 would be red.
    ui.PushClipRect({130, 0, 200, 240});
    ui.DrawImage(halves, {100, 20, 100, 60}, Color(1, 1, 1, 1));
    ui.PopClipRect();
    ui.PushClipRect({0, 0, 320, 170});
    cut = ui.DrawText("W", {20, 120, 200, 120}, style);
    ui.PopClipRect();
  });
  EXPECT_LT(img.At(120, 50).r, 20) << "cut away";
  EXPECT_GT(img.At(140, 50).r, 240) << "still the red half just inside the clip";
  EXPECT_LT(img.At(140, 50).b, 20);
  EXPECT_GT(img.At(160, 50).b, 240) << "the blue half starts where it did";
  int inkAbove = 0, inkBelow = 0, differ = 0, leftBelow = 0;
  // Starts below the image, which ends at y 80, so only the glyph is compared.
  for (int y = 110; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      int a = full.At(x, y).r, b = img.At(x, y).r;
      // The clip cuts at y 170; rows 169 to 171 are left out because the edge itself may be
      // blended.
      if (y < 169) {
        inkAbove += a > 200;
        differ += std::abs(a - b) > 2;
      } else if (y > 171) {
        inkBelow += a > 200;
        leftBelow += b > 20;
      }
    }
  ASSERT_GT(inkAbove, 100) << "the glyph must cross the cut for this test to mean anything";
  ASSERT_GT(inkBelow, 100);
  EXPECT_EQ(differ, 0) << "the glyph above the cut is drawn as it was whole";
  EXPECT_EQ(leftBelow, 0) << "nothing of the glyph below the cut";
}

// Text batched before the atlas grows within the same frame still samples its own glyphs.
TEST_F(UiBatchDraw, TextDrawnBeforeTheAtlasGrowsInTheSameFrameKeepsItsGlyphs) {
  TextStyle small;
  small.size = 48;
  TextStyle huge;
  huge.size = 300;
  TextLayoutResult layout;
  int sizeBefore = 0, sizeAfter = 0;
  PixelImage img = Draw([&](UiBatch& ui) {
    // Both sizes are read inside the callback, which shows that the atlas grew while this frame's
    // batch was being filled.
    sizeBefore = Font::Default()->AtlasSize();
    layout = ui.DrawText("I", {20, 20, 100, 100}, small);
    ui.DrawText("WMQBDG", {0, 400, 3000, 400}, huge);  // mostly off screen: it is there to fill the atlas
    sizeAfter = Font::Default()->AtlasSize();
  });
  ASSERT_GT(sizeAfter, sizeBefore) << "the big glyphs must make the atlas grow for this test to mean anything";
  ASSERT_FALSE(layout.quads.empty());
  const PixelRect& r = layout.quads[0].rect;
  EXPECT_GT(img.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)).r, 200);
}

TEST_F(UiBatchDraw, OverlaysRunInOrderOverTheScene) {
  Camera* c = AddCamera({0, 0, -20}, {0, 0, 0});
  c->backgroundColor = Color(0, 0.5f, 0, 1);
  // Registered before the overlay of Draw, so it can end up on top only through its order of 10.
  int second = Renderer::Get().AddOverlay([](UiBatch& ui, int, int) { ui.DrawRect({0, 0, 50, 50}, Color(0, 0, 1, 1)); }, 10);
  PixelImage img = Draw([](UiBatch& ui) { ui.DrawRect({0, 0, 100, 100}, Color(1, 0, 0, 1)); });
  // The fixture tracks only the overlay made by Draw, so this one has to be removed by hand.
  Renderer::Get().RemoveOverlay(second);
  EXPECT_GT(img.At(10, 10).b, 240) << "the higher order draws last";
  EXPECT_GT(img.At(80, 80).r, 240);
  EXPECT_NEAR(img.At(200, 200).g, 128, 3) << "the scene under the UI";
  EXPECT_GE(Renderer::Get().GetStats().uiDrawCalls, 1);
}

}  // namespace
