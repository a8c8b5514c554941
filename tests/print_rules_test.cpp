// Printing on the page: wrapping at column 80, the line-end hold, check_print_fit and scrolling.
#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"

namespace {

using console::Screen;

// Repeats A to Z, so a shorter text is always the beginning of a longer one. The last letter of
// letters(n) is then the one expected in the nth cell: 'B' for 80 (79 % 26 = 1) and 'C' for 81.
std::string letters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

// The held flag tells a cursor resting on column 80 after a character was written there from one
// that merely stands in column 80.
struct Position {
  int row, column;
  bool held;
};

// One print and the cursor expected after it. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct PrintCase {
  const char* name;
  int start_column;
  int length;
  bool fit_first;  // check_print_fit before the print
  bool ends_line;
  Position after;
};

class PrintCases : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintCases, CursorEndsWhereTheRulesPutIt) {
  const PrintCase& c = GetParam();
  Screen screen;
  // Row 5 leaves room below, so no case reaches the scrolling at the bottom.
  screen.locate_cursor(5, c.start_column);
  const std::string text = letters(c.length);
  // The fit check has to come before the print, since it may move the cursor to the next row but
  // prints nothing itself.
  if (c.fit_first) screen.check_print_fit(text);
  screen.print_string(text, c.ends_line);
  EXPECT_EQ(screen.cursor_row(), c.after.row);
  EXPECT_EQ(screen.cursor_column(), c.after.column);
  EXPECT_EQ(screen.held_at_line_end(), c.after.held);
}

// From column 3, 78 characters end exactly in column 3 + 78 - 1 = 80 and stay on the row, held.
// With 79 they would need column 81, so they move to row 6, fill columns 1 to 79 and leave the
// cursor in 80, not held. The 200 characters from column 1 take 80 + 80 + 40, ending in row 7,
// column 41.
INSTANTIATE_TEST_SUITE_P(
    Print, PrintCases,
    ::testing::Values(
        PrintCase{"short", 1, 3, false, false, {5, 4, false}},
        PrintCase{"short_line", 1, 3, false, true, {6, 1, false}},
        PrintCase{"full_row_held", 1, 80, false, false, {5, 80, true}},
        PrintCase{"full_row_as_line_takes_one_row", 1, 80, true, true, {6, 1, false}},
        PrintCase{"one_past_wraps", 1, 81, false, false, {6, 2, false}},
        PrintCase{"fit_keeps_text_reaching_column_80", 3, 78, true, false, {5, 80, true}},
        PrintCase{"fit_moves_text_past_column_80", 3, 79, true, false, {6, 80, false}},
        PrintCase{"fit_never_moves_from_column_1", 1, 200, true, false, {7, 41, false}},
        PrintCase{"empty_line_end", 7, 0, true, true, {6, 1, false}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PrintRules, WrappedTextContinuesInColumnOne) {
  Screen screen;
  screen.print_string(letters(81), false);
  EXPECT_EQ(screen.visible_page().at(1, 80).ch, letters(80).back());
  EXPECT_EQ(screen.visible_page().at(2, 1).ch, letters(81).back());
}

TEST(PrintRules, HeldCursorStartsANewLineOnlyOnce) {
  Screen screen;
  screen.print_string(letters(80), false);
  // If the fit check moved the cursor as well as the hold, the text would land on row 3 and leave
  // row 2 empty.
  screen.check_print_fit("XYZ");  // held: no new line here
  EXPECT_EQ(screen.cursor_row(), 1);
  screen.print_string("XYZ", false);  // the hold moves the text to the next row
  EXPECT_EQ(screen.visible_page().row_trimmed(2), "XYZ");

  Screen bare;
  bare.print_string(letters(80), false);
  // The hold and the line end together make one step, from row 1 to row 2. "Q" then goes on row 2
  // and its own line end moves the cursor to row 3.
  bare.print_string("", true);  // the bare line end adds no empty row
  bare.print_string("Q", true);
  EXPECT_EQ(bare.visible_page().row_trimmed(2), "Q");
  EXPECT_EQ(bare.cursor_row(), 3);
}

TEST(PrintRules, LocateClearsTheHold) {
  Screen screen;
  screen.print_string(letters(80), false);
  // A hold that survived the move would send the "Z" to row 2 instead of row 1.
  screen.locate_cursor(1, 1);
  EXPECT_FALSE(screen.held_at_line_end());
  screen.print_string("Z", false);
  EXPECT_EQ(screen.visible_page().at(1, 1).ch, 'Z');
  EXPECT_EQ(screen.cursor_row(), 1);
}

TEST(PrintRules, NewLineFromRow24ScrollsRowsOneTo24Only) {
  Screen screen;
  // Blue as background makes the row added by the scroll distinguishable from one filled with
  // default colours.
  screen.set_colour(2, 1);
  for (int row = 1; row <= 24; ++row) {
    screen.locate_cursor(row, 1);
    screen.print_string("row" + std::to_string(row), false);
  }
  screen.locate_cursor(25, 1);
  screen.print_string("bottom", false);
  // Starting from column 5 shows that the line end also returns the cursor to column 1.
  screen.locate_cursor(24, 5);
  screen.print_string("", true);
  const auto& page = screen.visible_page();
  EXPECT_EQ(page.row_trimmed(1), "row2");
  EXPECT_EQ(page.row_trimmed(23), "row24");
  EXPECT_EQ(page.row_trimmed(24), "");
  EXPECT_EQ(page.at(24, 1).background, 1) << "the new row comes up in the current colours";
  EXPECT_EQ(page.row_trimmed(25), "bottom");
  EXPECT_EQ(screen.cursor_row(), 24);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(PrintRules, PrintingOnRow25NeverScrollsIt) {
  Screen screen;
  screen.locate_cursor(24, 1);
  screen.print_string("above", false);
  screen.locate_cursor(25, 1);
  // The first 80 letters fill row 25. For the last one, rows 1 to 24 scroll up, which takes
  // "above" to row 23, and the letter goes to row 24, as there is no row 26.
  screen.print_string(letters(81), false);
  const auto& page = screen.visible_page();
  EXPECT_EQ(page.row_text(25), letters(80));
  EXPECT_EQ(page.row_trimmed(23), "above");
  EXPECT_EQ(page.at(24, 1).ch, letters(81).back());
  EXPECT_EQ(screen.cursor_row(), 24);
}

TEST(PrintRules, ClearFillsWithCurrentColoursAndHomesTheCursor) {
  Screen screen;
  screen.print_string("text", false);
  // The colour changes after "text" was printed, so the cells must be refilled, not just have
  // their characters blanked.
  screen.set_colour(2, 0);
  screen.clear_screen();
  for (const auto& cell : screen.visible_page().cells) {
    ASSERT_EQ(cell, (console::Cell{' ', 2, 0}));
  }
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(PrintRules, CopyPageCopiesCellsButNotTheCursor) {
  Screen screen;
  EXPECT_FALSE(screen.has_page1());
  screen.print_string("snapshot", false);
  screen.copy_page(0, 1);
  EXPECT_TRUE(screen.has_page1());
  screen.clear_screen();
  screen.locate_cursor(10, 10);
  // The screen was cleared and the cursor moved since the snapshot. The text must come back while
  // the cursor stays at 10, 10.
  screen.copy_page(1, 0);
  EXPECT_EQ(screen.visible_page().row_trimmed(1), "snapshot");
  EXPECT_EQ(screen.cursor_row(), 10);
  EXPECT_EQ(screen.cursor_column(), 10);
}

TEST(PrintRules, BottomRowPromptKeepsRowsAbove) {
  Screen screen;
  screen.locate_cursor(24, 1);
  screen.print_string("kept", false);
  screen.locate_cursor(25, 1);
  // A full row leaves 80 letters to be blanked around the prompt and the cursor held at its end.
  // An ordinary print from there would scroll and move "kept" to row 23.
  screen.print_string(letters(80), false);
  screen.write_bottom_row("Press any key to continue");
  EXPECT_EQ(screen.visible_page().row_trimmed(25), "Press any key to continue");
  EXPECT_EQ(screen.visible_page().row_trimmed(24), "kept");
}

}  // namespace
