// The screen as data: page 0 (drawn on and shown), page 1 (created on first use), the cursor and the
// current colours, with the rules for printing, wrapping, the line-end hold and scrolling.
#pragma once

#include <optional>
#include <string_view>

#include "console/page.h"

namespace console {

class Screen {
 public:
  // Writes at the cursor in the current colours. After column 80 the next character goes to column 1 of
  // the next row. A last character that lands in column 80 holds the cursor there (`held_at_line_end`):
  // the next character first starts a new line, and a line end then adds no empty row.
  void print_string(std::string_view text, bool ends_line);
  // Starts a new line when the text would run past column 80, unless the cursor is in column 1 or held.
  void check_print_fit(std::string_view text);
  void clear_screen();
  void set_colour(std::uint8_t foreground, std::uint8_t background);
  // Rows 1-25, columns 1-80; clears the hold.
  void locate_cursor(int row, int column);
  // Copies the cells of one page onto the other; the cursor and colours stay. Pages are 0 and 1.
  void copy_page(int from, int to);
  // Blanks row 25 in the current colours and writes the text there from column 1.
  void write_bottom_row(std::string_view text);

  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool held_at_line_end() const { return held_; }
  const Page& visible_page() const { return page0_; }
  bool has_page1() const { return page1_.has_value(); }

 private:
  void new_line();
  Cell blank() const { return Cell{' ', foreground_, background_}; }
  Page& page(int number);

  Page page0_;
  std::optional<Page> page1_;
  int row_ = 1;
  int column_ = 1;
  bool held_ = false;
  std::uint8_t foreground_ = kDefaultForeground;
  std::uint8_t background_ = kDefaultBackground;
};

}  // namespace console
