// A box of whole window pixels, y up as GL counts them: the part of the screen a frame draws again.
#pragma once
#include <algorithm>
#include <cstdint>

namespace kr {

struct ScreenBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) by [y0, y1)

  static ScreenBox Whole(int width, int height) { return {0, 0, width, height}; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
  ScreenBox United(const ScreenBox& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  ScreenBox Grown(int by) const { return Empty() ? *this : ScreenBox{x0 - by, y0 - by, x1 + by, y1 + by}; }
  ScreenBox ClampedTo(int width, int height) const {
    ScreenBox b{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
    return b.Empty() ? ScreenBox{} : b;
  }
  bool operator==(const ScreenBox&) const = default;
};

}  // namespace kr
