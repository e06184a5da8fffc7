/*
 * Paints icons from distance functions and draws them as textures by name. Built-in icons come
 * from the kIcons table and share one atlas; icons given to Add live in a map, each with a texture
 * of its own. Paint makes the pixels for both kinds, and Draw calls on it the first time a texture
 * is needed, then reuses that texture. Shapes in a painter are laid down back to front. Within one
 * Fill, min joins shapes, max intersects them and a minus sign turns one inside out.
 */
#include "platform/ui/draw/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/render/Texture.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/draw/ShapePainter.h"

namespace kr {

namespace {

using P = ShapePainter;

Color Grey(float v, float a = 1.0f) { return Color(v, v, v, a); }
Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// Each painter works in units of the icon's size (0..1 across, y down).
struct Unit {
  // The icon's side in pixels: with s = 128, u(0.5, 0.25) is the point (64, 32).
  float s;
  Vec2 operator()(float x, float y) const { return Vec2(x * s, y * s); }
  float operator()(float v) const { return v * s; }
};

void Coin(P& p, Unit u) {
  p.Fill([=](Vec2 q) { return P::Circle(q, u(0.5f, 0.5f), u(0.46f)); }, Grey(0.72f));
  p.Fill([=](Vec2 q) { return P::Circle(q, u(0.5f, 0.47f), u(0.40f)); }, Grey(1.0f));
  p.Fill([=](Vec2 q) { return P::Ring(q, u(0.5f, 0.5f), u(0.31f), u(0.04f)); }, Grey(0.80f));
  // A raised bar in the middle, like the mark stamped on a coin.
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.44f, 0.30f), u(0.56f, 0.70f), u(0.05f)); }, Grey(0.82f));
}

// Crown and pavilion share the edge at y = 0.40. The facet lines come last, or the two fills would
// cover them.
void Diamond(P& p, Unit u) {
  std::vector<Vec2> crown{u(0.30f, 0.16f), u(0.70f, 0.16f), u(0.92f, 0.40f), u(0.08f, 0.40f)};
  std::vector<Vec2> pavilion{u(0.08f, 0.40f), u(0.92f, 0.40f), u(0.5f, 0.88f)};
  p.Fill([=](Vec2 q) { return P::Polygon(q, crown); }, Grey(1.0f));
  p.Fill([=](Vec2 q) { return P::Polygon(q, pavilion); }, Grey(0.82f));
  // Facet lines.
  float w = u(0.012f);
  for (auto [a, b] : {std::pair{u(0.30f, 0.16f), u(0.38f, 0.40f)}, std::pair{u(0.70f, 0.16f), u(0.62f, 0.40f)},
                      std::pair{u(0.38f, 0.40f), u(0.5f, 0.88f)}, std::pair{u(0.62f, 0.40f), u(0.5f, 0.88f)},
                      std::pair{u(0.08f, 0.40f), u(0.92f, 0.40f)}})
    p.Fill([=](Vec2 q) { return P::Segment(q, a, b, w); }, Grey(0.62f));
}

void Padlock(P& p, Unit u) {
  // Shackle: the upper half of a ring and two legs into the body.
  p.Fill(
      [=](Vec2 q) {
        // With y down, q.y - 0.40 is negative above that height, so the max keeps only the upper
        // half of the ring.
        float arc = std::max(P::Ring(q, u(0.5f, 0.40f), u(0.25f), u(0.09f)), q.y - u(0.40f));
        // The legs start where the arc is cut and run to 0.52, past the body's top edge at 0.48,
        // so the body painted next hides their ends.
        float legs = std::min(P::RoundedBox(q, u(0.25f, 0.40f), u(0.34f, 0.52f), 0.0f),
                              P::RoundedBox(q, u(0.66f, 0.40f), u(0.75f, 0.52f), 0.0f));
        return std::min(arc, legs);
      },
      Grey(0.78f));
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.16f, 0.48f), u(0.84f, 0.92f), u(0.08f)); }, Grey(1.0f));
  p.Fill(
      [=](Vec2 q) {
        // The slot starts at 0.68, inside the circle that reaches down to 0.715, so the two join
        // into one keyhole.
        std::vector<Vec2> slot{u(0.47f, 0.68f), u(0.53f, 0.68f), u(0.56f, 0.82f), u(0.44f, 0.82f)};
        return std::min(P::Circle(q, u(0.5f, 0.65f), u(0.065f)), P::Polygon(q, slot));
      },
      Grey(0.30f));
}

void Plus(P& p, Unit u) {
  p.Fill(
      [=](Vec2 q) {
        // The horizontal bar is the same box as in Minus, and the vertical one swaps its x and y,
        // so the two signs match.
        return std::min(P::RoundedBox(q, u(0.14f, 0.42f), u(0.86f, 0.58f), u(0.05f)),
                        P::RoundedBox(q, u(0.42f, 0.14f), u(0.58f, 0.86f), u(0.05f)));
      },
      Grey(1.0f));
}

// Pointing right: a shaft and a head.
void Arrow(P& p, Unit u) {
  // The head's base is at x = 0.52 and the shaft runs on to 0.60, so no gap opens between them.
  std::vector<Vec2> head{u(0.52f, 0.20f), u(0.92f, 0.5f), u(0.52f, 0.80f)};
  p.Fill(
      [=](Vec2 q) {
        return std::min(P::RoundedBox(q, u(0.08f, 0.42f), u(0.60f, 0.58f), u(0.04f)), P::Polygon(q, head));
      },
      Grey(1.0f));
}

void Minus(P& p, Unit u) {
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.14f, 0.42f), u(0.86f, 0.58f), u(0.05f)); }, Grey(1.0f));
}

void Eye(P& p, Unit u) {
  // An almond (two circles intersected) with the iris cut out and a pupil inside it.
  p.Fill(
      [=](Vec2 q) {
        // The centres lie 0.48 below and above the middle and the radius is 0.66, so the overlap
        // runs from y = 0.32 to 0.68.
        float lens = std::max(P::Circle(q, u(0.5f, 0.98f), u(0.66f)), P::Circle(q, u(0.5f, 0.02f), u(0.66f)));
        return std::max(lens, -P::Circle(q, u(0.5f, 0.5f), u(0.20f)));
      },
      Grey(1.0f));
  p.Fill([=](Vec2 q) { return P::Circle(q, u(0.5f, 0.5f), u(0.11f)); }, Grey(1.0f));
}

void Floor(P& p, Unit u) {
  const Color planks[4] = {Rgb(196, 140, 84), Rgb(178, 122, 70), Rgb(205, 152, 96), Rgb(186, 130, 76)};
  const float joints[4] = {0.62f, 0.34f, 0.74f, 0.46f};
  for (int i = 0; i < 4; ++i) {
    // Planks start every 0.20 and are 0.18 high, which leaves a transparent gap of 0.02; the
    // second spans 0.30 to 0.48.
    float y0 = 0.10f + i * 0.20f, y1 = y0 + 0.18f;
    p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.08f, y0), u(0.92f, y1), u(0.02f)); }, planks[i]);
    float jx = joints[i];
    p.Fill([=](Vec2 q) { return P::Segment(q, u(jx, y0 + 0.02f), u(jx, y1 - 0.02f), u(0.012f)); }, Rgb(120, 80, 42));
    // A knot in the wood.
    float kx = i % 2 ? 0.22f : 0.80f;
    p.Fill([=](Vec2 q) { return P::Ellipse(q, u(kx, (y0 + y1) * 0.5f), Vec2(u(0.04f), u(0.025f))); },
           Rgb(140, 92, 50));
  }
}

void Rug(P& p, Unit u) {
  // Fringe first, so the rug lies over its tassels.
  for (int i = 0; i < 7; ++i) {
    // Each strand runs from 0.06 to 0.94 and the rug covers 0.14 to 0.86, so only the ends show as
    // tassels.
    float y = 0.22f + i * 0.093f;
    p.Fill([=](Vec2 q) { return P::Segment(q, u(0.06f, y), u(0.94f, y), u(0.014f)); }, Rgb(240, 226, 196));
  }
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.14f, 0.16f), u(0.86f, 0.84f), u(0.04f)); }, Rgb(186, 58, 52));
  p.Fill(
      [=](Vec2 q) {
        // Taking abs of the distance and subtracting 0.018 turns the filled box into a band
        // reaching 0.018 to either side of its edge.
        return std::abs(P::RoundedBox(q, u(0.21f, 0.23f), u(0.79f, 0.77f), u(0.02f))) - u(0.018f);
      },
      Rgb(242, 196, 96));
  std::vector<Vec2> medallion{u(0.5f, 0.33f), u(0.66f, 0.5f), u(0.5f, 0.67f), u(0.34f, 0.5f)};
  p.Fill([=](Vec2 q) { return P::Polygon(q, medallion); }, Rgb(60, 92, 150));
}

void Sand(P& p, Unit u) {
  // A mound: overlapping circles cut flat at the bottom.
  p.Fill(
      [=](Vec2 q) {
        float mound = std::min({P::Circle(q, u(0.5f, 0.78f), u(0.40f)), P::Circle(q, u(0.26f, 0.82f), u(0.22f)),
                                P::Circle(q, u(0.74f, 0.82f), u(0.22f))});
        return std::max(mound, q.y - u(0.84f));
      },
      Rgb(236, 204, 136));
  // Covers the mound's flat cut at y = 0.84 with a strip of darker sand.
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.06f, 0.82f), u(0.94f, 0.88f), u(0.03f)); }, Rgb(206, 170, 104));
  const Vec2 grains[] = {{0.40f, 0.52f}, {0.56f, 0.60f}, {0.32f, 0.70f}, {0.66f, 0.72f}, {0.50f, 0.74f},
                         {0.22f, 0.78f}, {0.78f, 0.78f}, {0.46f, 0.62f}};
  for (Vec2 g : grains) p.Fill([=](Vec2 q) { return P::Circle(q, u(g.x, g.y), u(0.018f)); }, Rgb(190, 150, 88));
}

void Mat(P& p, Unit u) {
  p.Fill([=](Vec2 q) { return P::RoundedBox(q, u(0.06f, 0.30f), u(0.94f, 0.90f), u(0.08f)); }, Rgb(70, 160, 78));
  p.Fill(
      [=](Vec2 q) { return std::abs(P::RoundedBox(q, u(0.11f, 0.35f), u(0.89f, 0.85f), u(0.05f))) - u(0.01f); },
      Rgb(120, 200, 120));
  p.Fill([=](Vec2 q) { return P::Ellipse(q, u(0.62f, 0.68f), Vec2(u(0.10f), u(0.06f))); }, Rgb(30, 40, 30));
  // The pole's foot at y = 0.67 lies inside the hole, so it must be painted after it.
  p.Fill([=](Vec2 q) { return P::Segment(q, u(0.62f, 0.67f), u(0.62f, 0.10f), u(0.016f)); }, Grey(0.95f));
  std::vector<Vec2> flag{u(0.635f, 0.10f), u(0.86f, 0.17f), u(0.635f, 0.25f)};
  p.Fill([=](Vec2 q) { return P::Polygon(q, flag); }, Rgb(226, 60, 52));
}

using PaintFn = void (*)(P&, Unit);
struct Entry {
  const char* name;
  PaintFn paint;
};
// An icon's place in this table is also its cell in the atlas. The count, the list of names and
// the atlas size all follow from the table.
constexpr Entry kIcons[] = {{"coin", Coin},   {"diamond", Diamond}, {"padlock", Padlock}, {"plus", Plus},
                            {"minus", Minus}, {"eye", Eye},         {"floor", Floor},     {"rug", Rug},
                            {"sand", Sand},   {"mat", Mat},         {"arrow", Arrow}};
constexpr int kCount = static_cast<int>(std::size(kIcons));
constexpr int kColumns = 4;

int IndexOf(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (name == kIcons[i].name) return i;
  return -1;
}

// The texture stays null until Draw first needs it; `pixels` is the side it is painted at.
struct Added {
  int pixels = 0;
  IconPainter::Painter paint;
  std::shared_ptr<Texture> texture;
};

// A local static is built on first use, so Add works even during static initialisation.
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, Added, std::less<>>& AddedIcons() {
  static std::map<std::string, Added, std::less<>> added;
  return added;
}

std::shared_ptr<Texture>& Atlas() {
  static std::shared_ptr<Texture> atlas;
  return atlas;
}

Texture& BuildAtlas() {
  auto& atlas = Atlas();
  if (atlas) return *atlas;
  // Rounds up: 11 icons in 4 columns need (11 + 3) / 4 = 3 rows, an image of 512 by 384.
  int rows = (kCount + kColumns - 1) / kColumns;
  PixelImage image(kColumns * IconPainter::kCellSize, rows * IconPainter::kCellSize);
  ShapePainter(image).Clear();
  for (int i = 0; i < kCount; ++i) {
    PixelImage cell = IconPainter::Paint(kIcons[i].name, IconPainter::kCellSize);
    // Index 6, "floor", lands in column 2 of row 1, at pixel (256, 128).
    int ox = (i % kColumns) * IconPainter::kCellSize, oy = (i / kColumns) * IconPainter::kCellSize;
    for (int y = 0; y < cell.Height(); ++y)
      for (int x = 0; x < cell.Width(); ++x) image.Set(ox + x, oy + y, cell.At(x, y));
  }
  atlas = Texture::FromImage(image, true);
  return *atlas;
}

}  // namespace

const std::vector<std::string>& IconPainter::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Entry& e : kIcons) out.emplace_back(e.name);
    return out;
  }();
  return names;
}

bool IconPainter::Has(std::string_view name) { return IndexOf(name) >= 0 || AddedIcons().count(name) > 0; }

bool IconPainter::Add(const std::string& name, int pixels, Painter paint) {
  // Has looks through built-in and added names alike, so neither kind can be replaced.
  if (name.empty() || pixels <= 0 || !paint || Has(name)) return false;
  AddedIcons()[name] = Added{pixels, std::move(paint), nullptr};
  return true;
}

// Returns an empty image for a size of zero or less or for an unknown name. `added` is
// dereferenced only when the name is not built in, and by then the check below has ruled out
// end().
PixelImage IconPainter::Paint(std::string_view name, int size) {
  if (size <= 0) return {};
  int index = IndexOf(name);
  auto added = AddedIcons().find(name);
  if (index < 0 && added == AddedIcons().end()) return {};
  PixelImage image(size, size);
  ShapePainter painter(image);
  painter.Clear();
  if (index >= 0)
    kIcons[index].paint(painter, Unit{static_cast<float>(size)});
  else
    added->second.paint(painter, static_cast<float>(size));
  return image;
}

bool IconPainter::Draw(UiBatch& ui, std::string_view name, const PixelRect& rect, const Color& tint) {
  int index = IndexOf(name);
  float side = std::min(rect.width, rect.height);
  // A rect of 200 by 100 gives a side of 100, moved 50 to the right to centre it.
  PixelRect square{rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side};
  if (index < 0) {
    auto added = AddedIcons().find(name);
    if (added == AddedIcons().end()) return false;
    Added& a = added->second;
    if (!a.texture) a.texture = Texture::FromImage(Paint(name, a.pixels), true);
    // This texture holds a single icon, so the whole of it is used, without the inset that atlas
    // cells need.
    ui.DrawImage(*a.texture, square, tint, PixelRect{0, 0, 1, 1});
    return true;
  }
  Texture& atlas = BuildAtlas();
  // Half a texel in, so linear filtering never reads the neighbouring cell.
  float cw = static_cast<float>(kCellSize) / atlas.Width(), ch = static_cast<float>(kCellSize) / atlas.Height();
  float hx = 0.5f / atlas.Width(), hy = 0.5f / atlas.Height();
  // For index 6 the left edge is 2 * 0.25 plus half a texel; the size loses a full texel, half at
  // each side.
  PixelRect uv{(index % kColumns) * cw + hx, (index / kColumns) * ch + hy, cw - 2 * hx, ch - 2 * hy};
  ui.DrawImage(atlas, square, tint, uv);
  return true;
}

}  // namespace kr
