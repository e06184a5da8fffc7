// Colour gradients: interpolation between keys, clamping outside them, separate alpha keys.
#include <gtest/gtest.h>

#include "platform/render/Gradient.h"

using namespace kr;

namespace {

void ExpectColor(const Color& c, float r, float g, float b, float a) {
  EXPECT_NEAR(c.r, r, 1e-5f);
  EXPECT_NEAR(c.g, g, 1e-5f);
  EXPECT_NEAR(c.b, b, 1e-5f);
  EXPECT_NEAR(c.a, a, 1e-5f);
}

TEST(Gradient, InterpolatesBetweenKeysAndClampsOutside) {
  Gradient g;
  // Given out of order on purpose.
  g.SetKeys({{Color(0, 0, 1, 1), 1.0f}, {Color(1, 0, 0, 1), 0.0f}, {Color(0, 1, 0, 1), 0.5f}});
  struct Row {
    float t, r, g, b;
  };
  for (Row row : {Row{-1, 1, 0, 0}, Row{0, 1, 0, 0}, Row{0.25f, 0.5f, 0.5f, 0}, Row{0.5f, 0, 1, 0},
                  Row{0.75f, 0, 0.5f, 0.5f}, Row{1, 0, 0, 1}, Row{2, 0, 0, 1}}) {
    SCOPED_TRACE(row.t);
    ExpectColor(g.Evaluate(row.t), row.r, row.g, row.b, 1);
  }
}

TEST(Gradient, AlphaKeysOverrideTheColourAlpha) {
  Gradient g;
  g.SetKeys({{Color(1, 1, 1, 1), 0.0f}, {Color(1, 1, 1, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.8f}});
  EXPECT_NEAR(g.Evaluate(0.4f).a, 0.5f, 1e-5f);
  EXPECT_NEAR(g.Evaluate(0.9f).a, 0.0f, 1e-5f);
  // Without alpha keys the colour keys' alpha is used.
  Gradient two(Color(1, 0, 0, 0), Color(1, 0, 0, 1));
  EXPECT_NEAR(two.Evaluate(0.5f).a, 0.5f, 1e-5f);
  EXPECT_TRUE(two == Gradient(Color(1, 0, 0, 0), Color(1, 0, 0, 1)));
  EXPECT_FALSE(two == g);
  ExpectColor(Gradient().Evaluate(0.3f), 1, 1, 1, 1);
}

}  // namespace
