// Cost of drawing a furnished room (about 100 objects, a rolling ball, the HUD) at 1280x720, offscreen,
// per quality level, with and without static batching.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiBatch.h"

using namespace kr;

namespace {

// Draws one fixed room repeatedly and times each picture until GL has finished it. The room is
// built on first use and shared by every combination of quality and batching, so the runs differ
// only in those two settings. Frames go straight to the renderer and not through the engine's
// loop, which leaves game logic and physics out. The sole thing the timed loop moves is the ball.
constexpr int kWidth = 1280, kHeight = 720;

struct Room {
  std::unique_ptr<GlContext> context;
  Node* ball = nullptr;
  int overlay = 0;
};

// The static local runs the builder once, and later calls return the same room. It also keeps the
// GL context alive between runs; a null context is left for the caller to test.
Room& TheRoom() {
  static Room room = [] {
    Room r;
    r.context = GlContext::Create({kWidth, kHeight, "bench", true, false, false});
    Engine::Get().Reset();
    Scene& s = SceneManager::Get().GetPersistentScene();
    // Every call creates its own mesh and material, so no two pieces share either, even when their
    // shapes match. The returned renderer is how the ball's node is reached below.
    auto add = [&](MeshData data, Vec3 pos, Vec3 euler, Color c, SurfacePattern pattern = SurfacePattern::None) {
      Node* n = s.CreateNode("piece");
      n->SetPosition(pos);
      n->SetEulerAngles(euler);
      auto m = std::make_shared<Material>(c);
      m->pattern = pattern;
      m->patternColor = Color(0.35f, 0.22f, 0.12f, 0.35f);
      m->patternScale = 6;
      return n->AddComponent<MeshRenderer>(Mesh::Create(std::move(data)), m);
    };
    add(Primitives::Box({120, 2, 160}), {0, -1, 0}, {}, Color(0.78f, 0.6f, 0.42f, 1), SurfacePattern::Planks);
    add(Primitives::Box({2, 60, 160}), {-61, 30, 0}, {}, Color(0.92f, 0.9f, 0.84f, 1));
    add(Primitives::Box({2, 60, 160}), {61, 30, 0}, {}, Color(0.92f, 0.9f, 0.84f, 1));
    add(Primitives::Box({120, 60, 2}), {0, 30, 81}, {}, Color(0.9f, 0.86f, 0.8f, 1));
    // Furniture: rounded boxes, cylinders, spheres and wedges of many sizes and colours.
    for (int i = 0; i < 96; ++i) {
      // Twelve columns 9 apart and eight rows 18 apart; the row relies on integer division. Piece
      // 13 is column 1, row 1, at x = -41, z = -47, and the last one, 95, stands at x = 49, z =
      // 61.
      float x = (i % 12) * 9.0f - 50, z = (i / 12) * 18.0f - 65;
      // The cycles of 5, 3 and 7 repeat together only after 105 pieces, so all 96 colours differ,
      // and each channel stays between 0 and 1.
      Color c(0.3f + (i % 5) * 0.13f, 0.35f + (i % 3) * 0.2f, 0.8f - (i % 7) * 0.09f, 1);
      // 24 pieces of each shape. As 12 is a multiple of 4, a column has the same shape in every
      // row.
      switch (i % 4) {
        case 0: add(Primitives::RoundedBox({6 + i % 3, 4 + i % 5, 5}, 1.0f, 3), {x, 3, z}, {0, i * 11.0f, 0}, c); break;
        case 1: add(Primitives::Cylinder(2.5f, 8, 24), {x, 4, z}, {}, c); break;
        case 2: add(Primitives::Sphere(2.5f, 24, 12), {x, 2.5f, z}, {}, c); break;
        default: add(Primitives::Wedge({6, 3, 8}), {x, 1.5f, z}, {0, i * 23.0f, 0}, c); break;
      }
    }
    r.ball = add(Primitives::Sphere(0.5f, 32, 16), {0, 0.5f, -20}, {}, Color(1, 1, 1, 1))->GetNode();
    Node* sun = s.CreateNode("sun");
    sun->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    Node* camNode = s.CreateNode("camera");
    camNode->SetPosition({0, 45, -110});
    // Looks from the camera towards the origin, so the position has to be set before this line
    // reads it.
    camNode->SetRotation(LookRotation(Vec3(0, 0, 0) - camNode->GetPosition()));
    camNode->AddComponent<Camera>()->farClipPlane = 1000;
    Node* lineNode = s.CreateNode("power");
    LineRenderer* line = lineNode->AddComponent<LineRenderer>();
    line->SetPosition(0, {0, 1, -20});
    line->SetPosition(1, {0, 1, 0});
    line->SetColors(Color(1, 1, 0, 1), Color(1, 0, 0, 1));
    Node* ring = s.CreateNode("ring");
    // Turned flat by the 90 degrees about x and lifted 0.05 above the floor's top at y = 0, so the
    // two surfaces do not coincide and flicker.
    ring->SetPosition({0, 0.05f, 30});
    ring->SetEulerAngles({90, 0, 0});
    ring->SetLocalScale({15, 15, 15});
    ring->AddComponent<SpriteRenderer>()->shape = SpriteShape::Ring;
    // The circle and its ring are placed from the right edge: at a width of 1280 their centre is x
    // = 1120. The panel and text keep fixed positions at the left.
    r.overlay = Renderer::Get().AddOverlay([](UiBatch& ui, int w, int) {
      TextStyle style;
      style.size = 36;
      TextEffect outline;
      outline.kind = TextEffect::Kind::Outline;
      ui.DrawRoundedRect({20, 20, 300, 110}, 24, Color(0, 0, 0, 0.35f));
      ui.DrawText("Hole 3  <color=#FFD700>Par 4</color>\nStroke 2", {40, 30, 280, 100}, style, outline);
      ui.DrawCircle({static_cast<float>(w) - 160, 560}, 110, Color(1, 1, 1, 0.25f));
      ui.DrawRing({static_cast<float>(w) - 160, 560}, 110, 8, Color(1, 1, 1, 0.8f));
    });
    return r;
  }();
  return room;
}

void RoomFrame(benchmark::State& state) {
  Room& room = TheRoom();
  if (!room.context) {
    state.SkipWithError("no GL context");
    return;
  }
  // Both settings are global to the renderer and outlast a run, so each run sets both before its
  // first frame.
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  Renderer::Get().staticBatching = state.range(1) != 0;
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    // t restarts at 0 in each run, so every run follows the same path: x swings between -20 and 20
    // while z moves on from -20 by one unit every 60 frames.
    room.ball->SetPosition({std::sin(t) * 20, 0.5f, -20 + t});  // the ball rolls: one dynamic object
    Renderer::Get().RenderFrame(kWidth, kHeight);
    glFinish();  // llvmpipe draws when flushed; time the whole picture
  }
  // Read once after the loop, so the counters come from the renderer's latest statistics and are
  // not summed or averaged here.
  const Renderer::Stats& st = Renderer::Get().GetStats();
  state.counters["drawCalls"] = st.drawCalls;
  state.counters["triangles"] = st.triangles;
  state.counters["batched"] = st.batchedRenderers;
  state.SetLabel(QualitySettings::LevelName(static_cast<int>(state.range(0))) +
                 (state.range(1) ? " batched" : " unbatched"));
}
// Six runs: three quality levels, each with batching on and then off.
BENCHMARK(RoomFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->ArgNames({"quality", "batching"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
