// The shipped holes drawn as a player sees them, offscreen at 1280 x 720 in every quality level: the ball, the
// green, the controls and texts at their places, furniture shadows, and what a frame costs in draw calls.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "hole/Ball.h"
#include "hole/GameController.h"
#include "hole/golf/HoleDriver.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/HoleScene.h"
#include "state/GlobalDatas.h"

using namespace kr;

namespace {

constexpr int kW = 1280, kH = 720;

int Spread(Rgba8 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
// The ball's paint under the room's warm light: bright and nearly grey.
bool BallWhite(Rgba8 c) { return std::min({c.r, c.g, c.b}) >= 190 && Spread(c) <= 40; }
// Text fill: the interface's own white, untouched by the room's light.
bool TextWhite(Rgba8 c) { return std::min({c.r, c.g, c.b}) >= 235 && Spread(c) <= 12; }

Vec3 Chroma(float r, float g, float b) {
  float sum = std::max(r + g + b, 1e-3f);
  return Vec3(r, g, b) / sum;
}
Vec3 Chroma(Rgba8 c) { return Chroma(c.r, c.g, c.b); }
Vec3 Chroma(const Color& c) { return Chroma(c.r, c.g, c.b); }

float Median(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0f : v[v.size() / 2];
}

// Slab test of the segment from `o` along unit `d` for `length` against a box.
bool SegmentHitsBox(const Vec3& o, const Vec3& d, float length, const Bounds& b) {
  float t0 = 0, t1 = length;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
      continue;
    }
    float a = (b.min[i] - o[i]) / d[i], c = (b.max[i] - o[i]) / d[i];
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  return true;
}

// Stands in for the window's framebuffer: the context the render tests share may be smaller than a hole.
class Framebuffer {
 public:
  Framebuffer() {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kW, kH);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ~Framebuffer() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;
  bool Complete() const { return complete_; }
  void Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kW, kH);
  }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  bool complete_ = false;
};

// A hole started the way the game starts it: the boot scene, then the hole, settled on the tee.
class HoleRender : public test::RenderFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    Prefs::Close();  // an empty store in memory: the stored quality is the default
    Prefs::SetInt("Tutorialed", 2);  // a player who has done the tutorial: no overlay over the hole
    Random::InitState(1);
    Input::SetScreenSize(kW, kH);
    framebuffer = std::make_unique<Framebuffer>();
    ASSERT_TRUE(framebuffer->Complete());
    logToken = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Error || t == LogType::Exception) errors += m + "\n";
    });

    const std::string scene = GetParam();
    ASSERT_TRUE(SceneManager::Get().HasScene(scene)) << "no scene " << scene << " (assets/rooms/" << scene << ".json?)";
    int course = 0, hole = 0;
    ASSERT_TRUE(HoleDriver::ParseScene(scene, course, hole));
    HeadlessLoop loop;
    ASSERT_TRUE(loop.Boot()) << loop.Failure() << "\n" << errors;
    GlobalDatas::select_course_number = course;
    GlobalDatas::select_hole_number = hole;
    ASSERT_TRUE(loop.StartScene(scene)) << loop.Failure() << "\n" << errors;
    gc = GameController::In.Get();
    ASSERT_NE(gc, nullptr) << scene << " built no hole:\n" << errors;
    ASSERT_TRUE(gc->ball && gc->mainCam && gc->canvas && gc->pullStick && gc->cameraStick) << errors;
    Settle();
  }
  void TearDown() override {
    Log::Unsubscribe(logToken);
    RenderFixture::TearDown();
    framebuffer.reset();
    Prefs::Close();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }
  Camera& Cam() const { return *gc->mainCam.Get(); }
  Node* BallNode() const { return gc->ball->GetNode(); }

  // Until the ball rests and the camera rig has stopped moving.
  void Settle() {
    Vec3 last = Cam().GetNode()->GetPosition();
    int still = 0;
    for (int i = 0; i < 900 && still < 10; ++i) {
      Frames(1);
      Vec3 now = Cam().GetNode()->GetPosition();
      still = (!gc->ballMove && glm::distance(now, last) < 1e-3f) ? still + 1 : 0;
      last = now;
    }
    ASSERT_GE(still, 10) << "the ball or the camera of " << GetParam() << " never came to rest";
  }

  // One whole frame of the game with the picture drawn where the game draws it, read back.
  PixelImage Capture(const std::string& view) {
    auto& hooks = Engine::Get().hooks.render;
    const int token = hooks.Add([this] {
      framebuffer->Bind();
      Renderer::Get().RenderFrame(kW, kH);
    });
    Frames(1);
    hooks.Remove(token);
    framebuffer->Bind();
    PixelImage img = PixelImage::ReadFramebuffer(0, 0, kW, kH);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    stats = Renderer::Get().GetStats();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << view;
    if (const char* dir = std::getenv("KR_RENDER_TEST_OUT"))
      img.WritePng(std::string(dir) + "/hole_" + GetParam() + "_" + view + "_q" +
                   std::to_string(QualitySettings::GetQualityLevel()) + ".png");
    return img;
  }

  // Screen points have their origin bottom left; the picture's rows run top first.
  static bool OnScreen(const Vec2& s) { return s.x >= 0 && s.y >= 0 && s.x < kW && s.y < kH; }
  static Rgba8 At(const PixelImage& img, const Vec2& s) {
    int x = std::clamp(static_cast<int>(s.x), 0, kW - 1), y = std::clamp(static_cast<int>(s.y), 0, kH - 1);
    return img.At(x, kH - 1 - y);
  }
  Vec3 Project(const Vec3& world) const { return Cam().WorldToScreenPoint(world, kW, kH); }

  // A UI node's rect in screen pixels, origin bottom left.
  Rect PixelRect(Node* n) const {
    Rect r = RectTransform::Of(n)->GetWorldRect();
    float k = gc->canvas->ScaleFactor();
    return {r.x * k, r.y * k, r.width * k, r.height * k};
  }
  static int CountIn(const PixelImage& img, const Rect& r, bool (*pred)(Rgba8)) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kH, static_cast<int>(r.y + r.height)); ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kW, static_cast<int>(r.x + r.width)); ++x)
        if (pred(img.At(x, kH - 1 - y))) n++;
    return n;
  }

  // The ground a ray straight down from the ball meets, as the interface names it.
  std::string LieUnderBall() const {
    RaycastHit hit;
    if (!Physics::Raycast(BallNode()->GetPosition(), Vec3(0, -1, 0), 1.5f, Ball::kGroundMask, hit)) return "";
    return GameController::GroundName(hit.node->tag);
  }

  // The first surface a ray from the camera shows: the ceiling is drawn for the inside of the room only, so
  // the overview looks in through it.
  static bool FirstSeen(Vec3 origin, const Vec3& dir, float range, RaycastHit& hit) {
    for (int guard = 0; guard < 8; ++guard) {
      if (!Physics::Raycast(origin, dir, range, ~0u, hit)) return false;
      if (hit.node->name != "Ceiling" || dir.y > 0) return true;
      origin = hit.point + dir * 0.05f;
      range -= hit.distance + 0.05f;
    }
    return false;
  }

  // Whether the room camera shows this surface point: nothing before it, neither what rays meet nor the
  // decorations they pass through (those without a collider, judged by their bounds).
  bool Seen(const Vec3& point) const {
    const Vec3 eye = Cam().GetNode()->GetPosition();
    const float length = glm::distance(point, eye);
    const Vec3 dir = (point - eye) / length;
    RaycastHit hit;
    if (!FirstSeen(eye, dir, length + 0.5f, hit) || glm::distance(hit.point, point) > 0.3f) return false;
    bool clear = true;
    Engine::Get().ForEachActiveComponent<MeshRenderer>([&](MeshRenderer* r) {
      Node* n = r->GetNode();
      if (clear && (Cam().cullingMask >> n->layer & 1u) && !n->GetComponent<Collider>())
        clear = !SegmentHitsBox(eye, dir, length - 0.3f, r->GetWorldBounds());
    });
    return clear;
  }

  MeshRenderer* GreenMat() const {
    MeshRenderer* found = nullptr;
    Engine::Get().ForEachActiveComponent<MeshRenderer>([&](MeshRenderer* r) {
      if (!found && r->GetNode()->tag == "Green") found = r;
    });
    return found;
  }
  Vec3 CupCentre() const { return gc->holeFlag->GetPosition(); }

  // Lays the ball on the green beside the cup, halfway to the mat's farther side edge, and lets it settle.
  void BallOnTheGreen() {
    MeshRenderer* mat = GreenMat();
    ASSERT_NE(mat, nullptr) << GetParam() << " has no green";
    Bounds b = mat->GetWorldBounds();
    Vec3 cup = CupCentre();
    float right = b.max.x - cup.x, left = cup.x - b.min.x;
    Vec3 p(right > left ? cup.x + right / 2 : cup.x - left / 2, b.max.y + 0.52f, cup.z);
    Rigidbody* body = gc->ball->rigid.Get();
    ASSERT_NE(body, nullptr);
    body->SetPosition(p);
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
    Frames(2);
    Settle();
  }

  void Overview() {
    gc->Overlook();
    Frames(90);  // the camera's move takes a second
    ASSERT_TRUE(gc->overlook);
  }

  std::unique_ptr<Framebuffer> framebuffer;
  GameController* gc = nullptr;
  Renderer::Stats stats;
  std::string errors;
  int logToken = 0;
};

TEST_P(HoleRender, TheBallIsWhiteWhereItLiesAndTheGroundTextNamesItsLie) {
  struct Lie {
    const char* name;
    const char* expected;
  };
  for (Lie lie : {Lie{"tee", "Fairway"}, Lie{"green", "Green"}}) {
    SCOPED_TRACE(lie.name);
    if (std::string(lie.name) == "green") {
      BallOnTheGreen();
      if (HasFatalFailure()) return;
    }
    const std::string ground = LieUnderBall();
    ASSERT_EQ(ground, lie.expected) << "the ball does not lie where the test put it";
    EXPECT_EQ(gc->groundText->text, ground);
    Node* icon = nullptr;
    for (size_t i = 0; i < gc->groundTypeImgs->ChildCount(); ++i)
      if (gc->groundTypeImgs->GetChild(i)->activeSelf()) icon = gc->groundTypeImgs->GetChild(i);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, ground) << "the ground icon shows another ground than the text";

    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
      SCOPED_TRACE("quality " + std::to_string(level));
      QualitySettings::SetQualityLevel(level);
      PixelImage img = Capture(std::string(lie.name));
      Vec3 centre = BallNode()->GetPosition();
      Vec3 s = Project(centre);
      ASSERT_GT(s.z, 0) << "the ball is behind the camera";
      ASSERT_TRUE(OnScreen(s)) << s.x << "," << s.y;
      // The target ring under the ball is drawn over everything, across the ball's middle: judge the whole disc.
      const Vec3 side = Cam().GetNode()->Right() * HoleScene::kBallRadius;
      const float radius = glm::distance(Vec2(Project(centre + side)), Vec2(s));
      ASSERT_GE(radius, 4.0f) << "the ball is too far to see";
      int inside = 0, white = 0;
      for (float dy = -radius; dy <= radius; dy += 1)
        for (float dx = -radius; dx <= radius; dx += 1)
          if (dx * dx + dy * dy <= radius * radius * 0.64f) {
            inside++;
            if (BallWhite(At(img, Vec2(s) + Vec2(dx, dy)))) white++;
          }
      EXPECT_GE(white, inside * 3 / 10) << white << " of " << inside << " pixels of the ball's disc are white; centre "
                                        << At(img, s) << " at " << s.x << "," << s.y;
      // Just off the ball's silhouette to either side lies the ground, not more white.
      for (Vec3 beside : {centre + side * 2.5f, centre - side * 2.5f})
        EXPECT_FALSE(BallWhite(At(img, Project(beside)))) << At(img, Project(beside)) << " beside the ball";

      Rect textRect = PixelRect(gc->groundText->GetNode());
      int lit = CountIn(img, textRect, TextWhite);
      EXPECT_GE(lit, 150) << "the ground text '" << gc->groundText->text << "' is not drawn in its rect";
      if (level == 0) {
        gc->groundText->SetEnabled(false);
        int without = CountIn(Capture(std::string(lie.name) + "_notext"), textRect, TextWhite);
        gc->groundText->SetEnabled(true);
        EXPECT_LT(without, lit / 10) << "the white in the ground text's rect is not the text";
      }
    }
  }
}

TEST_P(HoleRender, TheGreenShowsItsColourAroundTheCupInTheOverview) {
  Overview();
  MeshRenderer* mat = GreenMat();
  ASSERT_NE(mat, nullptr);
  const Color green = mat->GetSharedMaterial()->color;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, Ball::kGroundMask, hit));
  MeshRenderer* floor = hit.node->GetComponent<MeshRenderer>();
  ASSERT_NE(floor, nullptr);
  const Color fairway = floor->GetSharedMaterial()->color;
  const Vec3 cup = CupCentre();

  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    SCOPED_TRACE("quality " + std::to_string(level));
    QualitySettings::SetQualityLevel(level);
    PixelImage img = Capture("overview");
    Vec3 c = Project(cup);
    ASSERT_GT(c.z, 0);
    ASSERT_TRUE(OnScreen(c)) << "the cup is off the overview";
    int seen = 0, greenish = 0;
    std::string misses;
    // The mat round the cup, out of the hole's rim; furniture hides part of it in some rooms.
    for (float dz = -12; dz <= 12; dz += 2)
      for (float dx = -12; dx <= 12; dx += 2) {
        const float r = std::hypot(dx, dz);
        if (r < 3 || r > 12) continue;
        Vec3 p = cup + Vec3(dx, 0, dz);
        // Only the points of the mat the camera sees count.
        RaycastHit down;
        if (!Physics::Raycast(p + Vec3(0, 5, 0), Vec3(0, -1, 0), 10, Ball::kGroundMask, down) ||
            down.node->tag != "Green")
          continue;
        if (!Seen(down.point)) continue;
        seen++;
        Rgba8 px = At(img, Project(down.point));
        bool isGreen = px.g > px.r && px.g > px.b &&
                       glm::distance(Chroma(px), Chroma(green)) < glm::distance(Chroma(px), Chroma(fairway));
        if (isGreen) greenish++;
        else misses += " " + ::testing::PrintToString(px);
      }
    ASSERT_GE(seen, 20) << "too little of the green is in sight to judge";
    // The flag and its pole stand over a few of these points.
    EXPECT_GE(greenish, seen * 8 / 10) << greenish << " of " << seen << " green; others:" << misses;
  }
}

// Close to the cup the green runs right up to a round, clean rim: no dark fringe or specks where the liner
// meets the green, at any quality level.
TEST_P(HoleRender, TheGreenMeetsTheCupInACleanRim) {
  Node* cupNode = gc->holeFlag->GetParent() ? gc->holeFlag->GetParent()->Find("Cup") : nullptr;
  ASSERT_NE(cupNode, nullptr);
  ASSERT_NE(cupNode->Find("Liner0"), nullptr);
  const Vec3 liner = cupNode->Find("Liner0")->GetLocalPosition();
  const float radius = std::hypot(liner.x, liner.z) - 0.15f;  // the liner's middle is half its thickness out
  const Vec3 cup = CupCentre();
  gc->holeFlag->SetActive(false);  // the pole would stand in front of the far rim
  Node* eye = Cam().GetNode();
  const Vec3 from = cup + Vec3(0, 6.5f, -7.5f);
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    SCOPED_TRACE("quality " + std::to_string(level));
    QualitySettings::SetQualityLevel(level);
    PixelImage img = Capture("cup");  // runs the frame so the level is in force
    eye->SetPosition(from);
    eye->SetRotation(LookRotation(glm::normalize(cup - from)));
    framebuffer->Bind();
    Renderer::Get().RenderFrame(kW, kH);
    img = PixelImage::ReadFramebuffer(0, 0, kW, kH);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const char* dir = std::getenv("KR_RENDER_TEST_OUT"))
      img.WritePng(std::string(dir) + "/hole_" + GetParam() + "_rim_q" + std::to_string(level) + ".png");

    // The green's own shade at this level, from a band well clear of the rim.
    std::vector<float> far;
    for (int i = 0; i < 72; ++i) {
      const float a = static_cast<float>(i) * 5 * kDeg2Rad;
      Vec3 p = cup + Vec3(std::cos(a), 0, std::sin(a)) * (radius + 2.5f);
      if (Seen(p)) far.push_back(static_cast<float>(Luma(At(img, Project(p)))));
    }
    ASSERT_GE(far.size(), 36u) << "too little of the green round the cup is in sight";
    const float green = Median(far);
    ASSERT_GT(green, 40) << "the green is black";

    int seen = 0;
    std::string specks;
    for (int i = 0; i < 144; ++i) {
      const float a = static_cast<float>(i) * 2.5f * kDeg2Rad;
      for (float out : {0.06f, 0.15f, 0.3f, 0.6f}) {
        Vec3 p = cup + Vec3(std::cos(a), 0, std::sin(a)) * (radius + out);
        if (!Seen(p)) continue;
        seen++;
        const Rgba8 px = At(img, Project(p));
        if (Luma(px) < green * 0.8f)
          specks += " (" + std::to_string(i * 25 / 10) + " deg, +" + ::testing::PrintToString(out) + ": " +
                    ::testing::PrintToString(px) + ")";
      }
    }
    EXPECT_GE(seen, 300) << "the rim is out of sight";
    EXPECT_TRUE(specks.empty()) << "dark against the green's luma " << green << ":" << specks;
  }
  gc->holeFlag->SetActive(true);
}

TEST_P(HoleRender, TheControlsAndTheScoreDrawAtTheirPlaces) {
  ASSERT_TRUE(gc->pullArea->IsEnabled()) << "a resting ball on the tee lights the pull area";
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    SCOPED_TRACE("quality " + std::to_string(level));
    QualitySettings::SetQualityLevel(level);
    PixelImage img = Capture("tee");

    struct Stick {
      const char* name;
      Node* node;
      bool right;
    };
    for (Stick st : {Stick{"pull stick", gc->pullStick->GetNode(), true},
                     Stick{"camera stick", gc->cameraStick->GetNode(), false}}) {
      SCOPED_TRACE(st.name);
      Rect r = PixelRect(st.node);
      Vec2 c = r.center();
      float radius = r.width / 2;
      EXPECT_LT(c.y, kH * 0.5f) << "in the lower half";
      if (st.right) EXPECT_GT(c.x, kW * 0.6f) << "on the right";
      else EXPECT_LT(c.x, kW * 0.4f) << "on the left";
      EXPECT_GE(Luma(At(img, c)), 200) << "the handle at the centre " << At(img, c);
      for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45 * kDeg2Rad;
        Vec2 dir(std::cos(a), std::sin(a));
        int disc = Luma(At(img, c + dir * (radius * 0.7f))), ring = 0;
        for (float f = 0.85f; f <= 1.02f; f += 0.005f) ring = std::max(ring, Luma(At(img, c + dir * (radius * f))));
        EXPECT_GE(ring, 170) << "no rim at " << i * 45 << " degrees";
        EXPECT_GE(ring, disc + 50) << "the rim at " << i * 45 << " degrees does not stand out of the disc";
      }
    }

    // The lit pull area: a yellow ring around the pull stick.
    Rect area = PixelRect(gc->pullArea->GetNode());
    int yellow = 0;
    for (int i = 0; i < 16; ++i) {
      float a = static_cast<float>(i) * 22.5f * kDeg2Rad;
      Vec2 dir(std::cos(a), std::sin(a));
      bool found = false;
      for (float f = 0.85f; f <= 1.15f && !found; f += 0.005f) {
        Rgba8 p = At(img, area.center() + dir * (area.width / 2 * f));
        found = p.r >= 200 && p.g >= 160 && p.b + 60 <= p.g;
      }
      if (found) yellow++;
    }
    EXPECT_GE(yellow, 14) << "the pull area's glow is missing around the pull stick";

    Node* scoreNode = gc->scoreText->GetNode();
    Rect score = PixelRect(scoreNode);
    EXPECT_GT(score.y, kH * 0.8f) << "the score sits at the top";
    EXPECT_NEAR(score.center().x, kW / 2.0f, kW * 0.05f) << "the score is centred";
    int lit = CountIn(img, score, TextWhite);
    EXPECT_GE(lit, 300) << "the score '" << gc->scoreText->text << "' is not drawn in its rect";
    if (level == 0) {
      gc->scoreText->SetEnabled(false);
      int without = CountIn(Capture("tee_noscore"), score, TextWhite);
      gc->scoreText->SetEnabled(true);
      EXPECT_LT(without, lit / 10) << "the white in the score's rect is not the score";
    }
  }
}

TEST_P(HoleRender, FurnitureShadowsDarkenTheFloorInMediumAndHighOnly) {
  Overview();
  Light* sun = Engine::Get().FindFirst<Light>();
  ASSERT_NE(sun, nullptr);
  const Vec3 toSun = -glm::normalize(sun->Direction());
  std::vector<Bounds> casters;
  Engine::Get().ForEachActiveComponent<MeshRenderer>([&](MeshRenderer* r) {
    if (r->castShadows) casters.push_back(r->GetWorldBounds());
  });
  auto castsShadow = [](Node* n) {
    for (int up = 0; n && up < 3; ++up, n = n->GetParent())
      if (MeshRenderer* r = n->GetComponent<MeshRenderer>(); r && r->castShadows) return true;
    return false;
  };
  // A floor point counts when it and the floor round it all lie in one light: under furniture, or open to the sun.
  const Vec3 around[] = {Vec3(0.0f), Vec3(1.5f, 0, 0), Vec3(-1.5f, 0, 0), Vec3(0, 0, 1.5f), Vec3(0, 0, -1.5f)};
  auto shaded = [&](const Vec3& p) {
    for (const Vec3& o : around) {
      RaycastHit hit;
      if (!Physics::Raycast(p + o + Vec3(0, 0.05f, 0), toSun, 200, ~0u, hit) || !castsShadow(hit.node)) return false;
    }
    return true;
  };
  auto open = [&](const Vec3& p) {
    for (const Vec3& o : around)
      for (const Bounds& b : casters)
        if (SegmentHitsBox(p + o + Vec3(0, 0.05f, 0), toSun, 300, b)) return false;
    return true;
  };

  std::vector<Vec2> shadowPx, openPx;
  Vec3 origin, dir;
  for (int y = kH * 15 / 100; y < kH * 80 / 100; y += 12)
    for (int x = kW * 15 / 100; x < kW * 85 / 100; x += 12) {
      Vec2 s(x + 0.5f, y + 0.5f);
      Cam().ScreenPointToRay(s, kW, kH, origin, dir);
      RaycastHit hit;
      if (!FirstSeen(origin, dir, 2000, hit) || hit.normal.y < 0.9f) continue;
      if ((hit.node->tag != "Normal" && hit.node->tag != "Soft") || !Seen(hit.point)) continue;
      if (shaded(hit.point)) shadowPx.push_back(s);
      else if (open(hit.point)) openPx.push_back(s);
    }
  ASSERT_GE(shadowPx.size(), 8u) << "too little shaded floor in sight to judge";
  ASSERT_GE(openPx.size(), 8u) << "too little sunlit floor in sight to judge";

  std::vector<PixelImage> pictures;
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    QualitySettings::SetQualityLevel(level);
    pictures.push_back(Capture("overview"));
  }
  // Each point against itself in low, so the floor's pattern and the rug's colour cancel out.
  auto ratios = [&](const std::vector<Vec2>& points, int level) {
    std::vector<float> r;
    for (const Vec2& s : points)
      r.push_back(static_cast<float>(Luma(At(pictures[level], s))) / std::max(1, Luma(At(pictures[0], s))));
    return r;
  };
  for (int level = 1; level < QualitySettings::kLevelCount; ++level) {
    SCOPED_TRACE("quality " + std::to_string(level));
    float shadow = Median(ratios(shadowPx, level)), lit = Median(ratios(openPx, level));
    RecordProperty("q" + std::to_string(level) + "_shaded_vs_low", ::testing::PrintToString(shadow));
    RecordProperty("q" + std::to_string(level) + "_sunlit_vs_low", ::testing::PrintToString(lit));
    EXPECT_LT(shadow, 0.8f) << "the floor under furniture keeps " << shadow << " of its low-quality brightness";
    EXPECT_NEAR(lit, 1.0f, 0.06f) << "sunlit floor changed with the quality level";
    EXPECT_LT(shadow, lit - 0.15f);
  }
}

TEST_P(HoleRender, AHoleFrameHasDetailAndAtMost150DrawCalls) {
  struct View {
    const char* name;
    bool overview;
  };
  for (View v : {View{"tee", false}, View{"overview", true}}) {
    SCOPED_TRACE(v.name);
    if (v.overview) {
      Overview();
      if (HasFatalFailure()) return;
    }
    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
      SCOPED_TRACE("quality " + std::to_string(level));
      QualitySettings::SetQualityLevel(level);
      PixelImage img = Capture(v.name);
      RecordProperty(std::string(v.name) + "_q" + std::to_string(level) + "_drawCalls", stats.drawCalls);
      EXPECT_LE(stats.drawCalls, 150) << "shadow " << stats.shadowDrawCalls << ", UI " << stats.uiDrawCalls
                                      << ", batches " << stats.batches;
      EXPECT_GE(stats.cameras, 2) << "the room camera and the marker camera";
      EXPECT_GT(stats.uiDrawCalls, 0);
      EXPECT_EQ(stats.shadowDrawCalls > 0, level > 0);
      // Not one flat colour, nor a few: many colours over a wide range of brightness.
      std::set<int> colours;
      double sum = 0, sumSq = 0;
      for (int y = 0; y < kH; y += 4)
        for (int x = 0; x < kW; x += 4) {
          Rgba8 p = img.At(x, y);
          colours.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
          sum += Luma(p);
          sumSq += Luma(p) * Luma(p);
        }
      double n = (kW / 4) * (kH / 4), mean = sum / n;
      EXPECT_GE(colours.size(), 60u);
      EXPECT_GT(std::sqrt(sumSq / n - mean * mean), 20.0) << "brightness hardly varies over the picture";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CourseOne, HoleRender, ::testing::Values("Hole1_1", "Hole1_2", "Hole1_3"));

}  // namespace
