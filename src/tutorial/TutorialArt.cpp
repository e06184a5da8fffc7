/*
 * Paints the tutorial's pictures and finger icons from distance functions: a shape is a function
 * that is negative inside, and Fill colours the points where it is. Shared painters such as Ball,
 * Flag and RoomView are combined by one function per sprite, which works from back to front in a
 * square of side s. The kArt table ties those functions to a sprite name and a pixel size, and
 * both Names and AddAll read it, so a new row reaches both. Some pictures are see-through layers
 * for the base picture of their page, so their coordinates have to agree with it.
 */
#include "tutorial/TutorialArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/draw/IconPainter.h"
#include "platform/ui/draw/ShapePainter.h"

namespace tutorial_art {

namespace {

using P = kr::ShapePainter;
using kr::Color;
using kr::Vec2;

// Channels run from 0 to 255 but alpha from 0 to 1, so Rgb(40, 52, 72, 0.55f) is a little over
// half opaque.
Color Rgb(int r, int g, int b, float a = 1.0f) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a); }

// Painters work in units of the picture's side (0..1, y down), like the engine's icons.
struct U {
  // Side of the square being painted. Points and lengths both go through it, so the same fractions
  // serve a sprite of either pixel size.
  float s;
  Vec2 operator()(float x, float y) const { return Vec2(x * s, y * s); }
  float operator()(float v) const { return v * s; }
};

// The pictures share one place on the page; these are the page's stick and slider spots in picture
// units, so the moving finger icons land on what the pictures show.
constexpr float kPullX = 0.559f;
constexpr float kSliderX = 0.239f, kSliderTop = 0.053f, kSliderBottom = 0.658f;
// By the same sum the camera stick's centre lands at (0, -350) on the page, where IconRight is
// placed.
constexpr float kCamX = 0.5f, kCamY = 0.816f;

const Color kWall = Rgb(236, 226, 206);
const Color kFloor = Rgb(196, 146, 92);
const Color kMat = Rgb(82, 168, 88);
const Color kMatEdge = Rgb(60, 130, 66);
const Color kBall = Rgb(255, 255, 255);
const Color kBallShade = Rgb(190, 196, 204);
const Color kFlag = Rgb(226, 62, 52);
const Color kAim = Rgb(255, 214, 64);
const Color kStick = Rgb(40, 52, 72, 0.55f);

// The smaller white disc is shifted up and left over the grey one, which leaves a crescent of
// shade at the lower right.
void Ball(P& p, U u, Vec2 c, float r) {
  p.Fill([=](Vec2 q) { return P::Circle(q, u(c.x, c.y), u(r)); }, kBallShade);
  p.Fill([=](Vec2 q) { return P::Circle(q, u(c.x - r * 0.15f, c.y - r * 0.15f), u(r * 0.82f)); }, kBall);
}

// `base` is the foot of the pole. Since y grows downward, the top is at base.y - h, and every
// other measure is a share of h, so the flag scales as one piece.
void Flag(P& p, U u, Vec2 base, float h) {
  p.Fill([=](Vec2 q) { return P::Ellipse(q, u(base.x, base.y), Vec2(u(h * 0.22f), u(h * 0.08f))); }, Rgb(30, 40, 30));
  p.Fill([=](Vec2 q) { return P::Segment(q, u(base.x, base.y), u(base.x, base.y - h), u(h * 0.03f)); }, Rgb(245, 245, 245));
  std::vector<Vec2> cloth{u(base.x + h * 0.03f, base.y - h), u(base.x + h * 0.45f, base.y - h * 0.85f),
                          u(base.x + h * 0.03f, base.y - h * 0.68f)};
  p.Fill([=](Vec2 q) { return P::Polygon(q, cloth); }, kFlag);
}

// A room seen from behind the ball: wall, floor boards and a putting mat running away to the cup.
void RoomView(P& p, U u, float turn = 0.0f, float tilt = 0.0f) {
  // A positive tilt lowers the horizon and shows more wall; a negative one raises it and shows
  // more floor. Camera4's -0.14 puts it at 0.16, Camera5's 0.12 at 0.42.
  float horizon = 0.30f + tilt;
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.02f, 0.02f), u(0.98f, 0.98f), u(0.05f)); }, kWall);
  p.Fill(
      [=](Vec2 q) {
        // The larger of two distances is negative only where both are, so this fills the part of
        // the panel that lies below the horizon and keeps its rounded corners.
        return std::max(P::RoundedBox(q, u(0.02f, 0.02f), u(0.98f, 0.98f), u(0.05f)), u(horizon) - q.y);
      },
      kFloor);
  for (int i = 1; i < 6; ++i) {
    float x = i / 6.0f;
    // The far end of a board sits at 30% of its near end's offset from the middle, and moves by
    // 30% of the turn, which gives the perspective. The first board runs from x = 0.4 at the
    // horizon to 0.167 at the bottom. With a turn of 0.18 the last one ends at 1.013, outside the
    // panel, so turned views need ClipToPanel.
    p.Fill([=](Vec2 q) { return P::Segment(q, u(0.5f + (x - 0.5f) * 0.3f + turn * 0.3f, horizon), u(x + turn, 0.98f), u(0.004f)); },
           Rgb(150, 104, 60));
  }
  std::vector<Vec2> mat{u(0.44f + turn * 0.3f, horizon), u(0.56f + turn * 0.3f, horizon), u(0.80f + turn, 0.98f),
                        u(0.20f + turn, 0.98f)};
  p.Fill([=](Vec2 q) { return std::max(P::Polygon(q, mat), P::RoundedBox(q, u(0.02f, 0.02f), u(0.98f, 0.98f), u(0.05f))); },
         kMatEdge);
  // Narrower than the mat below it by 0.015 a side at the horizon and 0.03 at the bottom, so the
  // darker edge also gets thinner with distance.
  std::vector<Vec2> inner{u(0.455f + turn * 0.3f, horizon + 0.01f), u(0.545f + turn * 0.3f, horizon + 0.01f),
                          u(0.77f + turn, 0.98f), u(0.23f + turn, 0.98f)};
  p.Fill([=](Vec2 q) { return std::max(P::Polygon(q, inner), P::RoundedBox(q, u(0.02f, 0.02f), u(0.98f, 0.98f), u(0.05f))); },
         kMat);
  // A skirting board along the wall.
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.02f, horizon - 0.025f), u(0.98f, horizon), 0.0f); }, Rgb(250, 250, 246));
}

// Pictures that are views keep inside their rounded panel, however far a turned or zoomed view reaches.
void ClipToPanel(P& p, U u) {
  // Negating the distance turns the panel inside out, so the erased area is what lies outside it.
  // This has to come after the painting, since it can only remove what is already there.
  p.Erase([=](Vec2 q) { return -P::RoundedBox(q, u(0.02f, 0.02f), u(0.98f, 0.98f), u(0.05f)); });
}

void StickRing(P& p, U u, Vec2 c, float r) {
  p.Fill([=](Vec2 q) { return P::Circle(q, u(c.x, c.y), u(r)); }, Rgb(255, 255, 255, 0.25f));
  p.Fill([=](Vec2 q) { return P::Ring(q, u(c.x, c.y), u(r), u(0.012f)); }, kStick);
}

// `curve` maps 0..1 to a point in picture units. Each of the n equal parts gets one straight dash
// from 15% to 65% of its length, so with n = 2 the dashes cover 0.075 to 0.325 and 0.575 to 0.825.
// A strongly bent curve needs a larger n to look smooth.
void Dashes(P& p, U u, const std::function<Vec2(float)>& curve, int n, float width, const Color& c) {
  for (int i = 0; i < n; ++i) {
    Vec2 a = curve((i + 0.15f) / n), b = curve((i + 0.65f) / n);
    p.Fill([=](Vec2 q) { return P::Segment(q, u(a.x, a.y), u(b.x, b.y), u(width)); }, c);
  }
}

// Page 1: pull and release.
void Down1(P& p, float s) {
  U u{s};
  RoomView(p, u);
  Flag(p, u, Vec2(0.5f, 0.36f), 0.16f);
  Ball(p, u, Vec2(0.5f, 0.60f), 0.045f);
  StickRing(p, u, Vec2(kPullX, 0.62f), 0.19f);
  ClipToPanel(p, u);
}
// Paints no background, so it can lie over Down1: the dashes start just above that ball and head
// for the cup. Down3 takes up the line at y = 0.43, where this one ends, and rings the cup.
void Down2(P& p, float s) {
  U u{s};
  Dashes(p, u, [](float t) { return Vec2(0.5f, 0.55f - t * 0.12f); }, 3, 0.010f, kAim);
}
void Down3(P& p, float s) {
  U u{s};
  Dashes(p, u, [](float t) { return Vec2(0.5f, 0.43f - t * 0.06f); }, 2, 0.010f, kAim);
  p.Fill([=](Vec2 q) { return P::Ring(q, u(0.5f, 0.365f), u(0.05f), u(0.01f)); }, kAim);
}
void Shot(P& p, float s) {
  U u{s};
  // A straight run from the ball at y = 0.60 to the cup at 0.36, with a sine hump added that is 0
  // at both ends and 0.18 in the middle, so halfway the path is at y = 0.30.
  Dashes(p, u, [](float t) { return Vec2(0.5f, 0.60f - t * 0.24f - std::sin(t * 3.14159f) * 0.18f); }, 8, 0.008f,
         Rgb(255, 255, 255, 0.9f));
  // The ball is placed at about t = 0.8 of that path: this gives y = 0.304, where the curve gives
  // 0.302. It is smaller than in Down1 because it is farther away.
  Ball(p, u, Vec2(0.5f, 0.36f - 0.18f * std::sin(0.8f * 3.14159f) + 0.05f), 0.03f);
}

// Page 2: the angle, seen from the side.
void SideView(P& p, U u) {
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.02f, 0.02f), u(0.98f, 0.98f), u(0.05f)); }, kWall);
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.02f, 0.80f), u(0.98f, 0.98f), u(0.05f)); }, kFloor);
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.40f, 0.79f), u(0.98f, 0.83f), u(0.01f)); }, kMat);
  // The cloth's tip reaches 0.88 + 0.22 * 0.45 = 0.979, just short of the panel's edge at 0.98. A
  // bigger flag, or one farther right, would stick out, as this view is not clipped.
  Flag(p, u, Vec2(0.88f, 0.80f), 0.22f);
}
void Angle1(P& p, float s) {
  U u{s};
  SideView(p, u);
  // Centre 0.755 plus radius 0.035 is 0.79, the top of the mat, so the ball rests on it. Arc
  // starts from this same centre.
  Ball(p, u, Vec2(0.46f, 0.755f), 0.035f);
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(kSliderX - 0.02f, kSliderTop - 0.02f), u(kSliderX + 0.02f, kSliderBottom + 0.02f), u(0.02f)); },
         kStick);
}
// Both arcs share their ends and differ only in height: the high one peaks at y = 0.755 - 0.55 =
// 0.205, the low one at 0.595.
void Arc(P& p, U u, float height) {
  Dashes(p, u, [height](float t) { return Vec2(0.46f + t * 0.40f, 0.755f - std::sin(t * 3.14159f) * height); }, 10,
         0.008f, kAim);
}
void Angle2(P& p, float s) { Arc(p, U{s}, 0.55f); }
void Angle3(P& p, float s) { Arc(p, U{s}, 0.16f); }

// Page 3: the camera swings right, left, down and up; each view covers the one before.
void CameraBase(P& p, float s) {
  U u{s};
  RoomView(p, u);
  Ball(p, u, Vec2(0.5f, 0.56f), 0.04f);
  StickRing(p, u, Vec2(kCamX, kCamY), 0.13f);
}
void CameraView(P& p, U u, float turn, float tilt) {
  // Drawn above the stick only, so the stick of the base picture stays in view.
  RoomView(p, u, turn, tilt);
  // Follows the far end of the mat, which also moves by 0.3 of the turn and by the whole tilt, so
  // the cup stays on the mat. The ball below keeps its place, as if the camera circled it.
  Flag(p, u, Vec2(0.5f + turn * 0.3f, 0.36f + tilt), 0.15f);
  Ball(p, u, Vec2(0.5f, 0.56f), 0.04f);
  // Opens a hole slightly wider than the 0.13 stick ring, through which the stick of Camera1
  // shows. It must follow the room, flag and ball, or the room would cover the stick again.
  p.Erase([=](Vec2 q) { return P::Circle(q, u(kCamX, kCamY), u(0.135f)); });
  ClipToPanel(p, u);
}
void Camera2(P& p, float s) { CameraView(p, U{s}, -0.18f, 0.0f); }
void Camera3(P& p, float s) { CameraView(p, U{s}, 0.18f, 0.0f); }
void Camera4(P& p, float s) { CameraView(p, U{s}, 0.0f, -0.14f); }
void Camera5(P& p, float s) { CameraView(p, U{s}, 0.0f, 0.12f); }

// Page 4: zooming; the ball and the cup drawn bigger or smaller on the same mat.
void ZoomView(P& p, float s, float zoom) {
  U u{s};
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.02f, 0.02f), u(0.98f, 0.98f), u(0.05f)); }, kFloor);
  // Only the mat's width follows the zoom; its top and bottom stay put. At 1.5 it spans 0.05 to
  // 0.95, so a zoom much above that would pass the panel's sides.
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.5f - 0.30f * zoom, 0.08f), u(0.5f + 0.30f * zoom, 0.98f), u(0.03f)); }, kMat);
  Flag(p, u, Vec2(0.5f, 0.5f - 0.12f * zoom), 0.14f * zoom);
  Ball(p, u, Vec2(0.5f, 0.5f + 0.22f * zoom), 0.03f * zoom);
  ClipToPanel(p, u);
}
void Zoom1(P& p, float s) { ZoomView(p, s, 1.0f); }
void Zoom2(P& p, float s) { ZoomView(p, s, 1.5f); }
void Zoom3(P& p, float s) { ZoomView(p, s, 1.2f); }
void Zoom4(P& p, float s) { ZoomView(p, s, 0.7f); }

// A pointing hand whose fingertip is at the icon's centre, the palm below and to the right.
void Hand(P& p, U u, Vec2 tip, float scale) {
  auto at = [=](float x, float y) { return u(tip.x + x * scale, tip.y + y * scale); };
  const Color skin = Rgb(255, 222, 196), line = Rgb(120, 80, 64);
  // The smallest of the distances joins the parts into one outline, so no lines show where finger,
  // palm and thumb meet.
  auto shape = [=](Vec2 q) {
    float finger = P::Segment(q, at(0.0f, 0.02f), at(0.0f, 0.22f), u(0.045f * scale));
    float palm = P::RoundedBox(q, at(-0.07f, 0.20f), at(0.17f, 0.42f), u(0.06f * scale));
    float knuckles = std::min({P::Circle(q, at(0.07f, 0.21f), u(0.042f * scale)),
                               P::Circle(q, at(0.12f, 0.23f), u(0.040f * scale))});
    float thumb = P::Segment(q, at(-0.05f, 0.30f), at(-0.11f, 0.24f), u(0.035f * scale));
    return std::min({finger, palm, knuckles, thumb});
  };
  // Taking a constant off the distance grows the shape by that much. The grown shape goes first in
  // the line colour, and the skin on top leaves just a rim.
  p.Fill([=](Vec2 q) { return shape(q) - u(0.012f * scale); }, line);
  p.Fill(shape, skin);
  p.Fill([=](Vec2 q) { return P::Circle(q, at(0.0f, 0.03f), u(0.018f * scale)); }, Rgb(255, 240, 230));
}

// A fading trail behind a moving finger, from the fingertip back along `from`.
void Trail(P& p, U u, Vec2 tip, Vec2 from) {
  // Four short strokes, each farther back, thinner and fainter: alpha falls from 0.85 to 0.25.
  for (int i = 0; i < 4; ++i) {
    float t0 = 0.10f + i * 0.09f, t1 = t0 + 0.06f;
    Vec2 a(tip.x + from.x * t0, tip.y + from.y * t0), b(tip.x + from.x * t1, tip.y + from.y * t1);
    float alpha = 0.85f - i * 0.2f;
    p.Fill([=](Vec2 q) { return P::Segment(q, u(a.x, a.y), u(b.x, b.y), u(0.03f - i * 0.005f)); }, Rgb(255, 255, 255, alpha));
  }
}

void Arrow(P& p, U u, Vec2 from, Vec2 to, const Color& c) {
  Vec2 d = to - from;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Divides by the length, so `from` and `to` must differ. They should also be more than 0.08
  // apart, the length of the head, or the shaft would run backwards.
  Vec2 n(d.x / len, d.y / len), side(-n.y, n.x);
  Vec2 back(to.x - n.x * 0.08f, to.y - n.y * 0.08f);
  p.Fill([=](Vec2 q) { return P::Segment(q, u(from.x, from.y), u(back.x, back.y), u(0.022f)); }, c);
  std::vector<Vec2> head{u(to.x, to.y), u(back.x + side.x * 0.07f, back.y + side.y * 0.07f),
                         u(back.x - side.x * 0.07f, back.y - side.y * 0.07f)};
  p.Fill([=](Vec2 q) { return P::Polygon(q, head); }, c);
}

// A finger icon moving along `dir` (unit, y down): the trail behind, an arrow ahead, the hand on top.
void FingerIcon(P& p, float s, Vec2 dir) {
  U u{s};
  Vec2 tip(0.5f, 0.5f);
  Trail(p, u, tip, Vec2(-dir.x, -dir.y));
  Vec2 side(-dir.y, dir.x);
  Vec2 a(0.5f + side.x * 0.30f + dir.x * 0.05f, 0.5f + side.y * 0.30f + dir.y * 0.05f);
  // The palm lies below and to the right of the fingertip, so an arrow that would land there goes
  // to the other side. For HandUp, a is first (0.8, 0.45) and becomes (0.2, 0.45); for HandDown it
  // is (0.2, 0.55) and stays.
  if (a.x > 0.62f || a.y > 0.62f) a = Vec2(0.5f - side.x * 0.30f + dir.x * 0.05f, 0.5f - side.y * 0.30f + dir.y * 0.05f);
  Arrow(p, u, Vec2(a.x - dir.x * 0.14f, a.y - dir.y * 0.14f), Vec2(a.x + dir.x * 0.14f, a.y + dir.y * 0.14f), kAim);
  Hand(p, u, tip, 1.5f);
}
void HandDown(P& p, float s) { FingerIcon(p, s, Vec2(0, 1)); }
void HandUp(P& p, float s) { FingerIcon(p, s, Vec2(0, -1)); }
void HandRight(P& p, float s) { FingerIcon(p, s, Vec2(1, 0)); }
void HandLeft(P& p, float s) { FingerIcon(p, s, Vec2(-1, 0)); }

// Letting go: rings spreading from where the finger was.
void Release(P& p, float s) {
  U u{s};
  p.Fill([=](Vec2 q) { return P::Ring(q, u(0.5f, 0.5f), u(0.30f), u(0.035f)); }, Rgb(255, 255, 255, 0.95f));
  p.Fill([=](Vec2 q) { return P::Ring(q, u(0.5f, 0.5f), u(0.20f), u(0.025f)); }, Rgb(255, 214, 64, 0.9f));
  for (int i = 0; i < 8; ++i) {
    float a = i * 3.14159f / 4.0f;
    Vec2 d(std::cos(a), std::sin(a));
    p.Fill([=](Vec2 q) { return P::Segment(q, u(0.5f + d.x * 0.36f, 0.5f + d.y * 0.36f), u(0.5f + d.x * 0.45f, 0.5f + d.y * 0.45f), u(0.015f)); },
           Rgb(255, 255, 255, 0.9f));
  }
}

// Two fingertips `gap` apart along the diagonal; arrows outward (spread) or inward (pinch).
void Pinch(P& p, float s, float gap, bool outward) {
  U u{s};
  Vec2 d(0.7071f, -0.7071f);
  // `gap` is measured from the centre to each fingertip, so 0.10 puts the tips 0.20 apart. It must
  // not be zero, as the loop divides by it to get the outward direction.
  Vec2 a(0.5f - d.x * gap, 0.5f - d.y * gap), b(0.5f + d.x * gap, 0.5f + d.y * gap);
  for (Vec2 t : {a, b}) {
    Vec2 out((t.x - 0.5f) / gap, (t.y - 0.5f) / gap);
    Vec2 from = outward ? Vec2(t.x + out.x * 0.04f, t.y + out.y * 0.04f) : Vec2(t.x + out.x * 0.20f, t.y + out.y * 0.20f);
    Vec2 to = outward ? Vec2(t.x + out.x * 0.20f, t.y + out.y * 0.20f) : Vec2(t.x + out.x * 0.05f, t.y + out.y * 0.05f);
    Arrow(p, u, from, to, kAim);
  }
  // Only the upper right fingertip gets the full hand; the other is a disc with a short finger.
  // Both are painted after the arrows, so they cover them where they meet.
  Hand(p, u, b, 1.1f);
  p.Fill([=](Vec2 q) { return P::Circle(q, u(a.x, a.y), u(0.04f)) - u(0.01f); }, Rgb(120, 80, 64));
  p.Fill([=](Vec2 q) { return P::Circle(q, u(a.x, a.y), u(0.04f)); }, Rgb(255, 222, 196));
  p.Fill([=](Vec2 q) { return P::Segment(q, u(a.x, a.y), u(a.x + 0.10f, a.y + 0.16f), u(0.035f)); }, Rgb(255, 222, 196));
}
// Each pair holds the two ends of one gesture: the gap grows from 0.10 to 0.22 for spreading and
// shrinks back for pinching.
void PinchOut1(P& p, float s) { Pinch(p, s, 0.10f, true); }
void PinchOut2(P& p, float s) { Pinch(p, s, 0.22f, true); }
void PinchIn1(P& p, float s) { Pinch(p, s, 0.22f, false); }
void PinchIn2(P& p, float s) { Pinch(p, s, 0.10f, false); }

struct Art {
  const char* name;
  int pixels;
  void (*paint)(P&, float);
};

constexpr int kPicture = 384, kIcon = 160;
// The names are the strings BuildTutorialOverlay gives to its images, so renaming one means
// changing it there too.
const Art kArt[] = {
    {"tutorialDown1", kPicture, Down1},     {"tutorialDown2", kPicture, Down2},
    {"tutorialDown3", kPicture, Down3},     {"tutorialShot", kPicture, Shot},
    {"tutorialAngle1", kPicture, Angle1},   {"tutorialAngle2", kPicture, Angle2},
    {"tutorialAngle3", kPicture, Angle3},   {"tutorialCamera1", kPicture, CameraBase},
    {"tutorialCamera2", kPicture, Camera2}, {"tutorialCamera3", kPicture, Camera3},
    {"tutorialCamera4", kPicture, Camera4}, {"tutorialCamera5", kPicture, Camera5},
    {"tutorialZoom1", kPicture, Zoom1},     {"tutorialZoom2", kPicture, Zoom2},
    {"tutorialZoom3", kPicture, Zoom3},     {"tutorialZoom4", kPicture, Zoom4},
    {"handDown", kIcon, HandDown},          {"handUp", kIcon, HandUp},
    {"handRight", kIcon, HandRight},        {"handLeft", kIcon, HandLeft},
    {"fingerRelease", kIcon, Release},      {"pinchOut1", kIcon, PinchOut1},
    {"pinchOut2", kIcon, PinchOut2},        {"pinchIn1", kIcon, PinchIn1},
    {"pinchIn2", kIcon, PinchIn2},
};

}  // namespace

const std::vector<std::string>& Names() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Art& a : kArt) out.emplace_back(a.name);
    return out;
  }();
  return names;
}

// Keeps no flag of its own: a second call hands every row to IconPainter::Add again.
void AddAll() {
  for (const Art& a : kArt) kr::IconPainter::Add(a.name, a.pixels, a.paint);
}

}  // namespace tutorial_art
