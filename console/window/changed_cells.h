// Which cells of the screen a new frame changed, gathered from frame to frame until they are drawn, and
// handed out as rectangles: each run of rows with a change, as wide as the changed columns of all its
// rows together. A frame that changes the countdown and the echo thus redraws two small boxes, not the
// whole screen.
#pragma once

#include <array>

#include "console/page.h"

namespace console {

// Rows and columns count from 0 here, as in the frame's pixels.
struct CellRect {
  int first_row = 0, rows = 0, first_column = 0, columns = 0;
  bool operator==(const CellRect&) const = default;
};

class ChangedCells {
 public:
  ChangedCells() { clear(); }

  void add_all();
  // Adds the cells in which `before` and `after` differ.
  void add_differences(const Page& before, const Page& after);
  void add(const ChangedCells& other);
  void clear();
  bool empty() const;

  // Calls `action(rect)` for each rectangle, top to bottom.
  template <class Action>
  void for_each_rect(Action action) const {
    for (int first = 0; first < kRows; ++first) {
      if (spans_[first].empty()) continue;
      int last = first;
      Span span = spans_[first];
      while (last + 1 < kRows && !spans_[last + 1].empty()) span = span.joined(spans_[++last]);
      action(CellRect{first, last - first + 1, span.first, span.last - span.first + 1});
      first = last;
    }
  }

 private:
  struct Span {
    int first = kColumns, last = -1;  // empty while last < first
    bool empty() const { return last < first; }
    Span joined(Span other) const;
  };
  std::array<Span, kRows> spans_;
};

}  // namespace console
