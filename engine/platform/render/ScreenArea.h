// The part of the screen a frame draws again, as a few boxes: two small changes at opposite corners do
// not redraw everything between them.
#pragma once
#include <vector>

#include "platform/render/ScreenBox.h"

namespace kr {

class ScreenArea {
 public:
  static constexpr size_t kMaxBoxes = 4;

  static ScreenArea Whole(int width, int height);
  // Boxes that overlap, or whose joined box costs no more than the two apart, become one.
  void Add(const ScreenBox& box);
  void Add(const ScreenArea& area);
  const std::vector<ScreenBox>& Boxes() const { return boxes_; }
  bool Empty() const { return boxes_.empty(); }
  int64_t Area() const;

 private:
  std::vector<ScreenBox> boxes_;
};

}  // namespace kr
