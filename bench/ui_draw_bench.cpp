// Cost of drawing the UI model at 1280x720 offscreen: a hole's on-screen controls, and a full log panel.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/GlContext.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/draw/UiRenderer.h"

using namespace kr;

namespace {

// The same size is used for the context created here, the screen Input reports and the frame
// rendered, so layout and drawing agree.
constexpr int kWidth = 1280, kHeight = 720;

// Anchors and pivot all sit at the parent's lower-left corner, so corner is simply the offset
// between the two lower-left corners. The node is returned so callers can nest more boxes in it or
// move its anchors afterwards.
Node* Box(Node* parent, const char* name, Vec2 corner, Vec2 size, Color color, ImageShape shape = ImageShape::RoundedRect,
          const char* sprite = "") {
  Node* n = parent->CreateChild(name);
  auto* rt = RectTransform::Of(n);
  rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f);
  rt->anchoredPosition = corner;
  rt->sizeDelta = size;
  auto* img = n->AddComponent<UiImage>();
  img->color = color;
  img->shape = shape;
  img->cornerRadius = 24;
  img->ringThickness = 14;
  img->sprite = sprite;
  return n;
}

// Placed by its lower-left corner as in Box. The outline is on by default here, and a caller that
// wants plain text has to switch it off.
Text* Label(Node* parent, const char* name, Vec2 corner, Vec2 size, const std::string& text, float fontSize) {
  Node* n = parent->CreateChild(name);
  auto* rt = RectTransform::Of(n);
  rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f);
  rt->anchoredPosition = corner;
  rt->sizeDelta = size;
  Text* t = n->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->outline = true;
  return t;
}

// One offscreen context for the whole run; reuses one another suite already made current.
void EnsureContext() {
  // Static, so the context outlives one benchmark function and later ones draw into it. The reset
  // below runs on every call, because the library may call a benchmark several times while it
  // settles on an iteration count.
  static std::unique_ptr<GlContext> context;
  if (!GlContext::HasCurrent()) context = GlContext::Create({kWidth, kHeight, "bench", true, false, false});
  Engine::Get().Reset();
  Input::SetScreenSize(kWidth, kHeight);
  UiRenderer::Install();
}

void BuildHoleHud() {
  Node* root = SceneManager::Get().GetPersistentScene().CreateNode("HUD");
  root->AddComponent<Canvas>();
  const Color white(1, 1, 1, 1), dark(0.1f, 0.12f, 0.16f, 0.6f);
  // The two sticks, held off centre.
  for (int i = 0; i < 2; ++i) {
    // Positions are in the 1920x1080 units of the cover below, not frame pixels: the second stick
    // spans 1500 to 1840, beyond the 1280 pixel width of the frame.
    Node* stick = Box(root, "stick", {i ? 1500.0f : 80.0f, 80}, {340, 340}, Color(1, 1, 1, 0.5f), ImageShape::Ring);
    Node* handle = Box(stick, "Handle", {0, 0}, {130, 130}, white, ImageShape::Circle);
    auto* rt = RectTransform::Of(handle);
    // Box anchors to a corner, so the handle is moved to the ring's centre and its offset is then
    // measured from there.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f);
    stick->AddComponent<Joystick>()->SetHeldReading(0.4f, -0.3f);
  }
  // The angle slider: track, fill, handle.
  Node* slider = Box(root, "angle", {1780, 300}, {60, 480}, dark);
  Node* fill = Box(slider, "fill", {0, 0}, {60, 480}, Color(1, 0.8f, 0.2f, 1));
  Node* knob = Box(slider, "knob", {0, 0}, {90, 90}, white, ImageShape::Circle);
  auto* s = slider->AddComponent<Slider>();
  s->fillRect = RectTransform::Of(fill);
  s->handleRect = RectTransform::Of(knob);
  // The value is set last, when both the fill and the handle are already attached.
  s->SetValue(0.35f);
  // Menu buttons with icons, the score panel, the ground panel and coins.
  const char* icons[] = {"plus", "eye", "minus", "padlock"};
  // Buttons start at x 40, 180, 320 and 460, each 120 wide, which leaves gaps of 20.
  for (int i = 0; i < 4; ++i) {
    Node* b = Box(root, "button", {40.0f + i * 140, 940}, {120, 120}, white);
    b->AddComponent<Button>();
    Box(b, "icon", {20, 20}, {80, 80}, Color(0.2f, 0.2f, 0.2f, 1), ImageShape::Rect, icons[i]);
  }
  Node* score = Box(root, "score", {1400, 900}, {480, 150}, dark);
  Label(score, "hole", {20, 80}, {440, 60}, "Hole 3  <color=#FFD040>Par 4</color>", 48);
  Label(score, "strokes", {20, 10}, {440, 60}, "Strokes 2", 48);
  // The coins start at x 300, 340, 380 and 420, so the last ends at 456, inside the 480 wide
  // panel.
  for (int i = 0; i < 4; ++i)
    Box(score, "coin", {300.0f + i * 40, 20}, {36, 36}, Color(1, 0.9f, 0.3f, 1), ImageShape::Rect, "coin");
  Node* ground = Box(root, "ground", {760, 960}, {400, 100}, dark);
  Box(ground, "icon", {10, 10}, {80, 80}, white, ImageShape::Rect, "floor");
  Label(ground, "name", {110, 20}, {280, 60}, "Fairway", 48);
  // A translucent sheet as large as the whole layout, with its own CanvasGroup, so a group alpha
  // is part of what is measured.
  Node* cover = Box(root, "cover", {0, 0}, {1920, 1080}, Color(0, 0, 0, 0.3f), ImageShape::Rect);
  cover->AddComponent<CanvasGroup>()->alpha = 0.5f;
}

void BuildLogPanel(int lines) {
  Node* root = SceneManager::Get().GetPersistentScene().CreateNode("Log");
  root->AddComponent<Canvas>()->sortingOrder = 10;
  Node* panel = Box(root, "panel", {40, 40}, {1200, 1000}, Color(0, 0, 0, 0.7f), ImageShape::Rect);
  auto* scroll = panel->AddComponent<ScrollRect>();
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += (i % 7 == 0 ? "<color=red>2024-03-05 09:14:07 GameController Fire failed</color>\n"
                        : "2024-03-05 09:14:07 GameController Update line " + std::to_string(i) + "\n");
  // The text box runs from y -2000 to 1000, so its top edge meets the top of the 1000 high panel
  // and the rest hangs below it, whatever the line count.
  Text* t = Label(panel, "text", {10, -2000}, {1180, 3000}, text, 24);
  t->outline = false;
  scroll->content = RectTransform::Of(t->GetNode());
}

// Only the loop is timed, so the scene must be built before this is called. The draw call counter
// is read once, after the last frame.
void DrawFrames(benchmark::State& state) {
  for (auto _ : state) {
    Renderer::Get().RenderFrame(kWidth, kHeight);
    glFinish();  // count what the GPU (llvmpipe here) spends, not only the queueing
  }
  state.counters["uiDrawCalls"] = Renderer::Get().GetStats().uiDrawCalls;
}

}  // namespace

// Setup stays outside the timed loop, and the closing reset clears the HUD so that it is not drawn
// in the next benchmark.
static void BM_UiHoleHud(benchmark::State& state) {
  EnsureContext();
  BuildHoleHud();
  DrawFrames(state);
  Engine::Get().Reset();
}
BENCHMARK(BM_UiHoleHud)->Unit(benchmark::kMillisecond);

static void BM_UiLogPanel(benchmark::State& state) {
  EnsureContext();
  BuildLogPanel(static_cast<int>(state.range(0)));
  DrawFrames(state);
  Engine::Get().Reset();
}
// Two runs, with 20 and 100 lines in the same panel, so the difference between them comes from the
// amount of text.
BENCHMARK(BM_UiLogPanel)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
