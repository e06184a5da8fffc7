// Screenshots taken from the frame just rendered: through the render phase of an offscreen run,
// through a presenter (the window loop), several at once, and a clear error when the file cannot be made.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/draw/UiDrawFixture.h"
#include "platform/window/Screenshot.h"

using namespace kr;
namespace fs = std::filesystem;

namespace {

// Fixture that puts one red box on a canvas and renders it in the engine's render phase, so
// Frame() in a test draws as an offscreen run does. Logged errors collect in `errors`, where a
// test can count them. Screenshot's requests and presenter flag are static and would outlive a
// test, so both SetUp and TearDown clear them.
class ScreenshotRender : public test::UiDrawFixture {
 protected:
  void SetUp() override {
    UiDrawFixture::SetUp();
    Screenshot::Reset();
    Screenshot::SetPresenter(false);
    // The process id keeps test processes running side by side out of each other's folder. The
    // folder is only removed here, not created, so a picture that turns up in it also proves that
    // its folders were made on demand.
    dir = fs::temp_directory_path() / ("kr_screenshot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // As an offscreen run draws: inside the engine's render phase.
    drawToken = Engine::Get().hooks.render.Add([] { Renderer::Get().RenderFrame(kWidth, kHeight); });
    Node* root = MakeCanvas(0)->GetNode();
    Box(root, "red", {0, 0}, {400, 400}, Color(1, 0, 0, 1));
    // The callback captures `this`, so TearDown has to unsubscribe before the fixture is
    // destroyed.
    token = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    Log::Unsubscribe(token);
    Engine::Get().hooks.render.Remove(drawToken);
    Screenshot::Reset();
    Screenshot::SetPresenter(false);
    fs::remove_all(dir);
    UiDrawFixture::TearDown();
  }
  void ExpectPicture(const fs::path& file) {
    std::string error;
    PixelImage shot = PixelImage::Load(file.string(), &error);
    // A failed ASSERT leaves only this helper, not the test that called it; its job is to keep the
    // pixel checks below off an empty image.
    ASSERT_FALSE(shot.Empty()) << error;
    EXPECT_EQ(shot.Width(), kWidth);
    EXPECT_EQ(shot.Height(), kHeight);
    // These points are in the canvas units of the box, not pixels: the picture is 240 high, so 800
    // could not be a row. (200, 200) is the middle of the 400 x 400 box and (1000, 800) lies well
    // outside it.
    EXPECT_TRUE(test::Near(At(shot, {200, 200}), 255, 0, 0)) << "the UI is in the picture: " << At(shot, {200, 200});
    EXPECT_TRUE(test::Near(At(shot, {1000, 800}), 0, 0, 0));
    EXPECT_EQ(At(shot, {1000, 800}).a, 255) << "a screenshot is opaque";
  }

  fs::path dir;
  int drawToken = 0;
  std::vector<std::string> errors;
  int token = 0;
};

}  // namespace

TEST_F(ScreenshotRender, ARequestIsFilledByTheNextRenderedFrameIntoNewFolders) {
  fs::path file = dir / "a" / "b" / "ss20240305091407.png";
  Screenshot::Request(file);
  EXPECT_FALSE(fs::exists(file)) << "nothing until a frame renders";
  Frame();
  EXPECT_TRUE(Screenshot::Pending().empty());
  ASSERT_TRUE(fs::exists(file));
  ExpectPicture(file);
  EXPECT_TRUE(errors.empty());

  // A second request wraps the render phase no further: still exactly one picture per request.
  fs::remove(file);
  // The old file is gone, so its return proves the second request was served. The frame after that
  // has no request and must leave the folder alone.
  Screenshot::Request(file);
  Frame();
  EXPECT_TRUE(fs::exists(file));
  fs::remove(file);
  Frame();
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(ScreenshotRender, APresenterTakesThePictureItselfAndServesEveryPendingRequest) {
  Screenshot::SetPresenter(true);
  fs::path one = dir / "one.png", two = dir / "two.png";
  Screenshot::Request(one);
  Screenshot::Request(two);
  Frame();
  EXPECT_FALSE(fs::exists(one)) << "left to the presenter";
  ASSERT_EQ(Screenshot::Pending().size(), 2u);
  // The test now plays the presenter: it renders first, then reports the frame with the same size,
  // and that one call serves both requests.
  Renderer::Get().RenderFrame(kWidth, kHeight);
  Screenshot::OnFrameRendered(kWidth, kHeight);
  EXPECT_TRUE(Screenshot::Pending().empty());
  ExpectPicture(one);
  ExpectPicture(two);
}

TEST_F(ScreenshotRender, AFileThatCannotBeMadeIsAnErrorNamingIt) {
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, leaving a regular file. Using it as a
  // parent folder below makes creating the directory fail.
  std::ofstream(dir / "plain-file") << "x";
  fs::path bad = dir / "plain-file" / "shot.png";
  Screenshot::Request(bad);
  Frame();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(bad.parent_path().string()), std::string::npos) << errors[0];
  EXPECT_TRUE(Screenshot::Pending().empty()) << "dropped, not retried every frame";

  std::string error;
  EXPECT_FALSE(Screenshot::Save(dir / "zero.png", 0, kHeight, error));
  EXPECT_NE(error.find("0 x 240"), std::string::npos) << error;
}
