/*
 * Paints the icon in layers from back to front, each blended over the ones before, so the order of
 * the fills decides what hides what. Positions and sizes are fractions of the picture's side,
 * which lets one drawing serve any size. ApplyTo paints a picture and lends its pixels to SDL as a
 * surface.
 */
#include "platform/window/GameIcon.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/draw/ShapePainter.h"

namespace kr {

PixelImage GameIcon::Paint(int size) {
  PixelImage image(size, size);
  ShapePainter p(image);
  using P = ShapePainter;
  p.Clear(Color(0.2f, 0.55f, 0.25f, 0.0f));
  float s = static_cast<float>(size);
  auto u = [s](float x, float y) { return Vec2(x * s, y * s); };

  // The green: a rounded tile, lighter towards the top where the light falls.
  auto tile = [=](Vec2 q) { return P::RoundedBox(q, u(0.03f, 0.03f), u(0.97f, 0.97f), s * 0.2f); };
  p.Fill(tile, Color(0.20f, 0.56f, 0.26f, 1));
  // The max keeps only the part of the ellipse that lies on the tile, so the light can't spill
  // past the rounded corners.
  p.Fill([=](Vec2 q) { return std::max(tile(q), P::Ellipse(q, u(0.42f, 0.30f), Vec2(s * 0.52f, s * 0.34f))); },
         Color(0.33f, 0.70f, 0.36f, 0.55f));
  // Mown stripes.
  for (int i = 0; i < 3; ++i) {
    // Left edges at 0.12, 0.40 and 0.68 of the width.
    float x0 = 0.12f + i * 0.28f;
    p.Fill(
        [=](Vec2 q) { return std::max(P::RoundedBox(q, u(x0, 0.03f), u(x0 + 0.12f, 0.97f), 0.0f), tile(q)); },
        Color(1, 1, 1, 0.06f));
  }
  // The cup, with the ball resting at its lip.
  p.Fill([=](Vec2 q) { return P::Ellipse(q, u(0.70f, 0.76f), Vec2(s * 0.15f, s * 0.07f)); },
         Color(0.06f, 0.16f, 0.07f, 1));
  // The ball's shadow, centred at the height of the ball's lowest point (0.52 + 0.28 = 0.80) and
  // painted first so the ball covers its upper part.
  p.Fill([=](Vec2 q) { return P::Ellipse(q, u(0.46f, 0.80f), Vec2(s * 0.26f, s * 0.07f)); },
         Color(0.0f, 0.12f, 0.02f, 0.45f));
  Vec2 centre = u(0.44f, 0.52f);
  float radius = s * 0.28f;
  p.Fill([=](Vec2 q) { return P::Circle(q, centre, radius); }, Color(0.80f, 0.82f, 0.84f, 1));
  // Smaller and shifted up and left, so the darker circle beneath still shows as a crescent at the
  // lower right.
  p.Fill([=](Vec2 q) { return P::Circle(q, centre - Vec2(radius * 0.12f), radius * 0.88f); },
         Color(0.97f, 0.98f, 0.99f, 1));
  // Dimples: rings of small dents, fading towards the edge.
  for (int ring = 0; ring < 3; ++ring) {
    // One dent in the middle, then 6 and 12.
    int count = ring == 0 ? 1 : ring * 6;
    float r = ring * radius * 0.34f;
    for (int i = 0; i < count; ++i) {
      float a = (i + 0.5f * ring) * 2.0f * kPi / count;
      Vec2 d = centre + Vec2(std::cos(a), std::sin(a)) * r;
      p.Fill([=](Vec2 q) { return P::Circle(q, d, radius * 0.09f); }, Color(0.72f, 0.74f, 0.78f, 0.55f - ring * 0.12f));
    }
  }
  p.Fill([=](Vec2 q) { return P::Ellipse(q, centre - Vec2(radius * 0.35f), Vec2(radius * 0.22f, radius * 0.14f)); },
         Color(1, 1, 1, 0.9f));
  return image;
}

bool GameIcon::ApplyTo(SDL_Window* window, int size) {
  PixelImage image = Paint(size);
  // The surface borrows the image's pixels without copying them, so the image must live until the
  // surface is freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.Data(), image.Width(), image.Height(), 32,
                                                            image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace kr
