// Draws every camera of the loaded scenes in depth order (shadows, opaque, decals, transparent back to
// front), then the overlays (the UI) on top. Needs a current GL context.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/FrameScene.h"
#include "platform/render/ScreenArea.h"

namespace kr {

class Material;
class Shader;
class UiBatch;

class Renderer {
 public:
  static Renderer& Get();
  ~Renderer();

  struct Stats {
    int drawCalls = 0;  // every draw this frame: shadow, scene and UI
    int triangles = 0;
    int shadowDrawCalls = 0;
    int uiDrawCalls = 0;
    int cameras = 0;
    int batches = 0;
    int batchedRenderers = 0;
    int batchRebuilds = 0;  // since start
    // Pixels drawn this frame: all of them, or, over a still world, only the box where the interface or
    // a later camera changed, and none when nothing did.
    int64_t redrawnPixels = 0;
  };

  // Draws into the framebuffer bound on entry (the window's, or a test's), `width` x `height` pixels.
  void RenderFrame(int width, int height);
  const Stats& GetStats() const { return stats_; }

  // Called after the cameras, lowest order first, with the UI batch begun for the frame.
  using Overlay = std::function<void(UiBatch& ui, int width, int height)>;
  int AddOverlay(Overlay overlay, int order = 0);
  void RemoveOverlay(int token);
  UiBatch& Ui();

  // A world that stays still for a frame has the first camera's picture kept and shown again until
  // something that camera sees moves or changes its look. Over it the whole frame is kept as well, and
  // later cameras and the overlays are drawn again only inside the box where they changed. Off draws
  // every frame whole (benchmarks of the whole frame).
  bool holdStillWorld = true;

  // Off draws every renderer on its own (for comparisons and debugging).
  bool staticBatching = true;
  // Furthest distance from the first camera that shadows cover.
  float shadowDistance = 250.0f;

 private:
  Renderer();
  struct Gl;
  struct OverlayEntry {
    int token;
    int order;
    Overlay fn;
  };
  struct WorldHold {
    bool holding = false;   // the first camera's picture may be kept
    bool still = false;     // it looks as it did the frame before
    bool showHeld = false;  // the kept picture is what it shows
    uint64_t signature = 0;
  };
  // What a later camera showed, thing by thing, to find where the screen changed.
  struct LaterView {
    uint64_t signature;
    struct Item {
      const void* who;
      uint64_t look;
      ScreenBox box;
    };
    std::vector<Item> items;
  };
  bool EnsureGl();
  std::vector<LaterView> LaterViews(int width, int height) const;
  ScreenArea LaterChanges(const std::vector<LaterView>& now, int width, int height) const;
  void ShadowPass(const std::vector<const RenderItem*>& individual);
  std::vector<const RenderItem*> UpdateBatches();
  void DrawWorld(int width, int height, int outFbo, const WorldHold& hold,
                 const std::vector<const RenderItem*>& individual, bool scissored);
  bool HoldsFirstCamera() const;
  uint64_t Signature(const Camera& camera) const;
  void DrawCamera(Camera& camera, int width, int height, const std::vector<const RenderItem*>& individual);
  void DrawOpaque(const glm::mat4& viewProj, uint32_t mask, const std::vector<const RenderItem*>& individual);
  void DrawDecals(const glm::mat4& viewProj, uint32_t mask);
  void DrawTransparent(const glm::mat4& viewProj, const glm::mat4& cameraToWorld, uint32_t mask);
  void SetLitFrameUniforms(const glm::mat4& viewProj, const glm::vec3& cameraPos);
  void DrawItem(const RenderItem& item);
  // Binds the lit variant for this look, compiling it on first use; null if it failed to build.
  Shader* UseLit(const Material& look);

  std::unique_ptr<Gl> gl_;
  FrameScene scene_;
  Stats stats_;
  std::vector<OverlayEntry> overlays_;
  int nextToken_ = 1;
  bool shadowsThisFrame_ = false;
  uint64_t heldSignature_ = 0;
  std::optional<uint64_t> lastSignature_;  // the first camera's, the frame before; none when not holding
  bool screenKept_ = false;                // the last frame is kept whole
  std::vector<LaterView> lastLater_;
};

}  // namespace kr
