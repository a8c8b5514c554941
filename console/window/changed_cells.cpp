/*
 * Keeps one span of changed columns per row and widens it as frames are added, until clear empties
 * it. An empty span, first 80 and last -1, is neutral in joined, so merging needs no special case.
 */
#include "console/window/changed_cells.h"

#include <algorithm>

namespace console {

ChangedCells::Span ChangedCells::Span::joined(Span other) const {
  return {std::min(first, other.first), std::max(last, other.last)};
}

void ChangedCells::add_all() { spans_.fill(Span{0, kColumns - 1}); }

void ChangedCells::add_differences(const Page& before, const Page& after) {
  for (int row = 0; row < kRows; ++row) {
    const Cell* was = &before.at(row + 1, 1);
    const Cell* now = &after.at(row + 1, 1);
    int first = 0;
    while (first < kColumns && was[first] == now[first]) ++first;
    if (first == kColumns) continue;
    // No lower bound is needed: the difference found at first stops the scan. Changes in columns 5
    // and 9 give the span 5 to 9, including the equal cells between.
    int last = kColumns - 1;
    while (was[last] == now[last]) --last;
    spans_[row] = spans_[row].joined(Span{first, last});
  }
}

void ChangedCells::add(const ChangedCells& other) {
  for (int row = 0; row < kRows; ++row) spans_[row] = spans_[row].joined(other.spans_[row]);
}

void ChangedCells::clear() { spans_.fill(Span{}); }

bool ChangedCells::empty() const {
  return std::all_of(spans_.begin(), spans_.end(), [](Span span) { return span.empty(); });
}

}  // namespace console
