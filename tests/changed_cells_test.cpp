// The cells a frame redraws: only those that changed, gathered into one box per run of changed rows.
#include "console/window/changed_cells.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace console {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stand
// in CellRect's own namespace, outside the unnamed one.
void PrintTo(const CellRect& r, std::ostream* out) {
  *out << "{row " << r.first_row << " x" << r.rows << ", column " << r.first_column << " x" << r.columns << "}";
}

namespace {

std::vector<CellRect> rects_of(const ChangedCells& cells) {
  std::vector<CellRect> rects;
  cells.for_each_rect([&](const CellRect& rect) { rects.push_back(rect); });
  return rects;
}

// Row and column count from 1, and the colours stay as they were. The column only moves right, so
// the text has to fit on its row.
void put(Page& page, int row, int column, const std::string& text) {
  for (char ch : text) page.at(row, column++).ch = ch;
}

TEST(ChangedCells, FindsTheBoxesAroundWhatChanged) {
  struct Case {
    const char* name;
    void (*change)(Page&);
    std::vector<CellRect> expected;
  };
  // A box lists first row, rows, first column and columns, counted from 0: a change at row 3,
  // column 10 gives {2, 1, 9, 1}.
  const Case cases[] = {
      {"nothing", [](Page&) {}, {}},
      {"one cell", [](Page& p) { put(p, 3, 10, "x"); }, {{2, 1, 9, 1}}},
      {"a colour only", [](Page& p) { p.at(25, 80).foreground = 4; }, {{24, 1, 79, 1}}},
      {"the countdown and the echo",
       [](Page& p) {
         put(p, 2, 32, " 9:59.961");
         put(p, 17, 3, "N");
       },
       {{1, 1, 32, 8}, {16, 1, 2, 1}}},  // the blank in column 32 was there already
      {"adjacent rows join, as wide as both",
       [](Page& p) {
         put(p, 5, 70, "ab");
         // Columns 70 and 71 above and column 1 here span 0 to 70 counted from 0, hence a width of
         // 71.
         put(p, 6, 1, "c");
       },
       {{4, 2, 0, 71}}},
      {"first and last row", [](Page& p) { put(p, 1, 1, "a"); put(p, 25, 80, "b"); },
       {{0, 1, 0, 1}, {24, 1, 79, 1}}},
  };
  for (const Case& c : cases) {
    const Page before;
    Page after;
    c.change(after);
    ChangedCells cells;
    cells.add_differences(before, after);
    EXPECT_EQ(rects_of(cells), c.expected) << c.name;
    EXPECT_EQ(cells.empty(), c.expected.empty()) << c.name;
  }
}

TEST(ChangedCells, GathersChangesUntilCleared) {
  Page first, second, third;
  put(second, 10, 5, "a");
  put(third, 10, 5, "a");
  // The third page repeats the second's letter, so the second comparison finds column 40 alone.
  // Column 5 is in the box only because the first comparison is kept: 4 to 39 makes 36 columns.
  put(third, 10, 40, "b");
  ChangedCells pending;
  pending.add_differences(first, second);
  pending.add_differences(second, third);  // each frame against the one before
  EXPECT_EQ(rects_of(pending), (std::vector<CellRect>{{9, 1, 4, 36}}));

  ChangedCells more;
  // Row 11 stays unchanged, so row 12 gets a box of its own instead of joining row 10.
  put(first, 12, 1, "z");
  more.add_differences(Page{}, first);
  pending.add(more);
  EXPECT_EQ(rects_of(pending), (std::vector<CellRect>{{9, 1, 4, 36}, {11, 1, 0, 1}}));

  pending.clear();
  EXPECT_TRUE(pending.empty());
  pending.add_all();
  EXPECT_EQ(rects_of(pending), (std::vector<CellRect>{{0, kRows, 0, kColumns}}));
}

}  // namespace
}  // namespace console
