/*
 * Applies printing and cursor rules to page 0, with every write using the current colours.
 * Printing advances the cursor cell by cell and leaves wrapping and scrolling to new_line, while
 * the hold flag delays the wrap after column 80 until more output comes. Placing the cursor,
 * clearing and writing the bottom row all drop that hold.
 */
#include "console/screen.h"

#include <algorithm>
#include <stdexcept>

namespace console {

void Screen::print_string(std::string_view text, bool ends_line) {
  for (char ch : text) {
    if (held_) new_line();
    page0_.at(row_, column_) = Cell{ch, foreground_, background_};
    if (column_ == kColumns) {
      held_ = true;
    } else {
      ++column_;
    }
  }
  // A text that fills row 5 exactly is held at column 80, so this single call moves to row 6
  // without leaving an empty row.
  if (ends_line) new_line();
}

void Screen::check_print_fit(std::string_view text) {
  if (held_ || column_ == 1) return;
  // From column 78, three characters end in column 80 and fit; four would end in 81 and start a
  // new line.
  if (column_ + static_cast<int>(text.size()) - 1 > kColumns) new_line();
}

void Screen::new_line() {
  held_ = false;
  column_ = 1;
  if (row_ < kPrintAreaRows) {
    ++row_;
    return;
  }
  // From row 24 (or 25) rows 1-24 move up by one and row 24 comes up blank.
  auto first = page0_.cells.begin();
  // The ranges overlap, which std::copy allows because the destination starts before the source.
  // Row 25 is left as it is.
  std::copy(first + kColumns, first + kPrintAreaRows * kColumns, first);
  std::fill(first + (kPrintAreaRows - 1) * kColumns, first + kPrintAreaRows * kColumns, blank());
  row_ = kPrintAreaRows;
}

void Screen::clear_screen() {
  page0_.cells.fill(blank());
  row_ = 1;
  column_ = 1;
  held_ = false;
}

void Screen::set_colour(std::uint8_t foreground, std::uint8_t background) {
  if (foreground > 15 || background > 15) throw std::out_of_range("colour outside the palette");
  foreground_ = foreground;
  background_ = background;
}

void Screen::locate_cursor(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw std::out_of_range("cursor position outside the page");
  }
  row_ = row;
  column_ = column;
  held_ = false;
}

Page& Screen::page(int number) {
  if (number == 0) return page0_;
  if (number == 1) {
    if (!page1_) page1_.emplace();
    return *page1_;
  }
  throw std::out_of_range("no such page");
}

void Screen::copy_page(int from, int to) {
  // Creating page 1 in the second call leaves a reference to page 0 valid. Copying from an unused
  // page 1 copies default blanks.
  const Page& source = page(from);
  page(to).cells = source.cells;
}

void Screen::write_bottom_row(std::string_view text) {
  for (int column = 1; column <= kColumns; ++column) page0_.at(kRows, column) = blank();
  const int length = std::min<int>(static_cast<int>(text.size()), kColumns);
  for (int i = 0; i < length; ++i) page0_.at(kRows, i + 1) = Cell{text[i], foreground_, background_};
  row_ = kRows;
  // After 80 or more characters the cursor stays on column 80 without a hold, so the next printed
  // character overwrites that cell.
  column_ = std::min(length + 1, kColumns);
  held_ = false;
}

}  // namespace console
