// Pictures written and read back as PNG, bad image files named in the error, and a renderer that
// survives its GL context being replaced (tests and the app make more than one).
#include <GLES3/gl3.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/render/Texture.h"

using namespace kr;

namespace {

class GlResources : public test::RenderFixture {};

TEST_F(GlResources, PngRoundTripAndBadFiles) {
  Camera* c = AddCamera({0, 0, -20}, {0, 0, 0});
  c->backgroundColor = Color(0.25f, 0.5f, 0.75f, 1);
  PixelImage img = Render();
  auto file = std::filesystem::temp_directory_path() / "kr_render_roundtrip.png";
  ASSERT_TRUE(img.WritePng(file.string()));
  std::string error;
  PixelImage back = PixelImage::Load(file.string(), &error);
  ASSERT_FALSE(back.Empty()) << error;
  ASSERT_EQ(back.Width(), kWidth);
  ASSERT_EQ(back.Height(), kHeight);
  EXPECT_EQ(std::memcmp(back.Data(), img.Data(), static_cast<size_t>(kWidth) * kHeight * 4), 0);
  EXPECT_NEAR(back.At(5, 5).g, 128, 1);
  std::filesystem::remove(file);

  auto junk = std::filesystem::temp_directory_path() / "kr_not_an_image.png";
  std::ofstream(junk) << "not a png";
  EXPECT_TRUE(PixelImage::Load(junk.string(), &error).Empty());
  EXPECT_NE(error.find(junk.string()), std::string::npos);
  EXPECT_EQ(Texture::Load(junk.string(), &error), nullptr);
  std::filesystem::remove(junk);
}

TEST_F(GlResources, RenderingGoesOnInANewContext) {
  auto mesh = Mesh::Create(Primitives::Box({6, 6, 1}));
  Camera* c = AddCamera({0, 0, -20}, {0, 0, 0});
  AddSun({0, 0, 1});
  S().CreateNode("box")->AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(Color(1, 0, 0, 1)));
  EXPECT_GT(PixelAt(Render(), *c, {0, 0, 0}).r, 200);
  // The same mesh, shaders and batches must be made again in the new context, not reused.
  auto& ctx = test::SharedContext();
  ctx.reset();
  std::string error;
  ctx = GlContext::Create({kWidth, kHeight, "render test", true, false, false}, &error);
  ASSERT_TRUE(ctx) << error;
  for (int level = 0; level < 3; ++level) {
    QualitySettings::SetQualityLevel(level);
    EXPECT_GT(PixelAt(Render(), *c, {0, 0, 0}).r, 200) << level;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << level;
  }
}

}  // namespace
