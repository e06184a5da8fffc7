/*
 * Keeps a short list of boxes that together cover every box added. Each new box is joined with
 * those it can merge with cheaply, and past the limit one more pair is forced together.
 */
#include "platform/render/ScreenArea.h"

#include <limits>

namespace kr {

ScreenArea ScreenArea::Whole(int width, int height) {
  ScreenArea a;
  a.Add(ScreenBox::Whole(width, height));
  return a;
}

void ScreenArea::Add(const ScreenBox& box) {
  if (box.Empty()) return;
  ScreenBox b = box;
  // A joined box may now reach others, so keep joining until none does.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < boxes_.size(); ++i) {
      ScreenBox u = boxes_[i].United(b);
      // Two 10x10 boxes side by side join, 200 against 100 + 100; with a gap of 10 between them
      // the union is 300 and they stay apart.
      if (u.Area() <= boxes_[i].Area() + b.Area()) {
        b = u;
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i));
        joined = true;
        break;
      }
    }
  }
  boxes_.push_back(b);
  if (boxes_.size() <= kMaxBoxes) return;
  // Too many: join the two that grow least by it.
  size_t bi = 0, bj = 1;
  int64_t least = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < boxes_.size(); ++i)
    for (size_t j = i + 1; j < boxes_.size(); ++j) {
      int64_t growth = boxes_[i].United(boxes_[j]).Area() - boxes_[i].Area() - boxes_[j].Area();
      if (growth < least) {
        least = growth;
        bi = i;
        bj = j;
      }
    }
  ScreenBox u = boxes_[bi].United(boxes_[bj]);
  // bj is the higher index, so erasing it first leaves bi in place.
  boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bj));
  boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bi));
  // The grown box may now reach others. The list is two shorter here, so this call ends within the
  // limit.
  Add(u);
}

void ScreenArea::Add(const ScreenArea& area) {
  for (const ScreenBox& b : area.boxes_) Add(b);
}

int64_t ScreenArea::Area() const {
  int64_t sum = 0;
  for (const ScreenBox& b : boxes_) sum += b.Area();
  return sum;
}

}  // namespace kr
