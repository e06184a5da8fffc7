// Over a still world the last frame is kept and drawn again only where the interface or a later camera
// changed it: every frame must come out as if it had been drawn whole.
#include <GLES3/gl3.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/Texture.h"
#include "platform/render/UiBatch.h"

using namespace kr;

namespace {

// Runs one list of small changes twice, once with the renderer keeping still frames and once
// drawing each frame whole, and compares the two runs pixel by pixel. Build sets up the same start
// for each run, the steps then change the fixture's fields and nodes, and the overlay callback
// reads those fields through DrawUi at each render. In the keeping run, the count of redrawn
// pixels must also fit what the step changed: none, a small part or the whole screen.
class KeptScreen : public test::RenderFixture {
 protected:
  // Puts back every field the steps alter, so each pass starts from the same picture. ball and
  // marker are assigned anew after the engine reset; pointers from the pass before must not be
  // used.
  void Build() {
    Engine::Get().Reset();
    Camera* main = AddCamera({0, 25, -15}, {0, 1, 0});
    // The main camera skips the marker's layer, so moving the marker leaves the world's picture as
    // it was.
    main->cullingMask = ~(1u << kMarkerLayer);
    AddSun({1.5f, -1.0f, 0.2f});
    AddMesh("floor", Primitives::Box({60, 1, 60}), {0, -0.5f, 0}, Color(0.2f, 0.5f, 0.2f, 1));
    ball = AddMesh("ball", Primitives::Sphere(2, 32, 16), {0, 2, 0}, Color(1, 1, 1, 1));
    Camera* markers = AddCamera({0, 25, -15}, {0, 1, 0});
    markers->cullingMask = 1u << kMarkerLayer;
    // Clearing only depth leaves the main camera's colours in place, and the markers are drawn
    // over them.
    markers->clearFlags = CameraClearFlags::Depth;
    markers->depth = 1;
    marker = AddMesh("marker", Primitives::Box({2, 2, 2}), {-10, 1, 5}, Color(1, 0, 0, 1));
    marker->GetNode()->layer = kMarkerLayer;
    // A caster would darken the world's picture, which then is drawn again whole.
    marker->castShadows = false;
    dot = {250, 180};
    dotColour = Color(1, 1, 0, 1);
    dots = 1;
    badge = false;
    showImage = true;
    image = std::make_shared<Texture>(2, 2, TextureFormat::Rgba8, std::vector<uint8_t>(16, 255), false);
  }
  void DrawUi(UiBatch& ui) {
    ui.DrawRoundedRect({10, 10, 120, 60}, 12, Color(0.1f, 0.1f, 0.3f, 0.8f));
    // Between two plain shapes: the shapes' one draw becomes three.
    if (badge) ui.DrawImage(*image, {150, 100, 16, 16});
    // The second dot sits 40 higher up: by the time it appears, the steps have moved dot to (230,
    // 190), so it is drawn at (230, 150).
    for (int i = 0; i < dots; ++i) ui.DrawCircle(dot + Vec2(0, -40.0f * i), 12, dotColour);
    if (showImage) ui.DrawImage(*image, {260, 20, 40, 40});
  }

  static constexpr int kMarkerLayer = 5;
  MeshRenderer* ball = nullptr;
  MeshRenderer* marker = nullptr;
  Vec2 dot{0};
  Color dotColour;
  int dots = 1;
  bool badge = false;
  bool showImage = true;
  std::shared_ptr<Texture> image;
};

TEST_F(KeptScreen, EachFrameLooksAsIfDrawnWholeAndOnlyWhatChangedIsDrawn) {
  int token = Renderer::Get().AddOverlay([&](UiBatch& ui, int, int) { DrawUi(ui); });
  const int64_t whole = int64_t{kWidth} * kHeight;
  enum class Redraw { None, Part, Whole };
  struct Step {
    const char* what;
    std::function<void()> apply;
    Redraw redraw;
  };
  // Each step starts from what the earlier ones left, so adding, removing or reordering steps
  // changes the later pictures too. redraw is what the keeping pass is expected to draw in the
  // first frame after the change.
  const std::vector<Step> steps = {
      {"nothing", [] {}, Redraw::None},
      {"the dot moves", [&] { dot += Vec2(-30, 10); }, Redraw::Part},
      {"its colour", [&] { dotColour = Color(0, 1, 1, 1); }, Redraw::Part},
      {"nothing again", [] {}, Redraw::None},
      {"the marker moves", [&] { marker->GetNode()->SetPosition(Vec3(-6, 1, 8)); }, Redraw::Part},
      {"the dot and the marker, far apart", [&] {
         dot += Vec2(10, 0);
         marker->GetNode()->SetPosition(Vec3(-8, 1, 8));
       }, Redraw::Part},
      {"the marker's colour", [&] { marker->GetSharedMaterial()->color = Color(0, 0, 1, 1); }, Redraw::Part},
      {"the marker goes", [&] { marker->GetNode()->SetActive(false); }, Redraw::Part},
      {"the marker comes back", [&] { marker->GetNode()->SetActive(true); }, Redraw::Part},
      {"the image's pixels", [&] { image->SetPixels({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255}); },
       Redraw::Part},
      {"a second dot", [&] { dots = 2; }, Redraw::Part},
      {"an image between the shapes", [&] { badge = true; }, Redraw::Part},
      {"the dots fade to nothing", [&] { dotColour.a = 0.0f; }, Redraw::Part},
      {"they come back", [&] { dotColour.a = 1.0f; }, Redraw::Part},
      {"the last thing drawn goes", [&] { showImage = false; }, Redraw::Part},
      {"and comes back", [&] { showImage = true; }, Redraw::Part},
      {"nothing once more", [] {}, Redraw::None},
      {"the ball moves", [&] { ball->GetNode()->SetPosition(Vec3(4, 2, 0)); }, Redraw::Whole},
  };
  for (int quality : {0, 2}) {
    // The same steps twice: kept, and drawn whole every frame.
    std::vector<PixelImage> frames[2];
    for (int pass = 0; pass < 2; ++pass) {
      // Pass 0 keeps still frames; pass 1 is the reference they are compared with.
      Renderer::Get().holdStillWorld = pass == 0;
      Build();
      QualitySettings::SetQualityLevel(quality);
      // The world's picture is taken on its second still frame, the whole screen's on the next.
      for (int i = 0; i < 3; ++i) Render();
      for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.what) + ", quality " + std::to_string(quality));
        s.apply();
        frames[pass].push_back(Render());
        // Read straight after the step's own frame, before the two settling renders below replace
        // it.
        int64_t drawn = Renderer::Get().GetStats().redrawnPixels;
        if (pass == 1) {
          EXPECT_EQ(drawn, whole) << "not kept, every frame is drawn whole";
        } else if (s.redraw == Redraw::None) {
          EXPECT_EQ(drawn, 0);
          EXPECT_EQ(Renderer::Get().GetStats().drawCalls, 0);
        } else if (s.redraw == Redraw::Part) {
          EXPECT_GT(drawn, 0);
          EXPECT_LT(drawn, whole / 5) << "only around what changed";
        } else {
          // The ball belongs to the world itself, so no part of the kept picture can be used.
          EXPECT_EQ(drawn, whole);
        }
        // Settled again, so the next step starts from a kept screen.
        for (int i = 0; i < 2; ++i) frames[pass].push_back(Render());
      }
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    // Each step stores three frames, the changed one and two settling ones, so f / 3 finds the
    // step: frame 7 belongs to step 2, "its colour". The settling frames are compared too, which
    // catches a kept picture that goes wrong only when it is used again.
    for (size_t f = 0; f < frames[0].size(); ++f) {
      int differing = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          Rgba8 a = frames[0][f].At(x, y), b = frames[1][f].At(x, y);
          if (a.r != b.r || a.g != b.g || a.b != b.b) differing++;
        }
      EXPECT_EQ(differing, 0) << "frame " << f << " (" << steps[f / 3].what << "), quality " << quality;
    }
  }
  // The renderer outlives this test, so keeping is switched on again, and the overlay goes because
  // its callback refers to this fixture.
  Renderer::Get().holdStillWorld = true;
  Renderer::Get().RemoveOverlay(token);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
