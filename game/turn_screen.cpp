#include "game/game.h"
#include "game/printing.h"
#include "game/screen_texts.h"

namespace game {

namespace {

using console::Console;

bool names(const std::string& exits, const texts::CompassPoint& point) {
  return console::find_substring(exits, point.word) > 0;
}

void title_block(Console& console) {
  for (const texts::TitleRow& row : texts::kTitleBlock) {
    print_line(console, console::concat_strings(console::make_spaces(row.indent), row.text));
  }
}

// Row 8 or 10: the letter in column 39 when the exit text names its direction.
void compass_end(Console& console, const std::string& exits, const texts::CompassPoint& point) {
  print_text(console, console::make_spaces(texts::kCompassIndent));
  if (names(exits, point)) {
    print_line(console, point.letter);
  } else {
    line_end(console);
  }
}

// Rows 8 to 10. The letters follow the exit text alone, not the moves.
void exit_compass(Game& game) {
  Console& console = game.console;
  const std::string& exits = game.current_exits();
  compass_end(console, exits, texts::kNorthPoint);
  // Row 9 fills all 80 columns: the right bar ends held at the line end, and the line end after it
  // adds no empty row.
  print_text(console, texts::kCompassLeftBar);
  print_text(console, names(exits, texts::kWestPoint) ? texts::kWestPoint.letter : texts::kCompassGap);
  print_text(console, texts::kCompassHub);
  print_text(console, names(exits, texts::kEastPoint) ? texts::kEastPoint.letter : texts::kCompassGap);
  print_line(console, texts::kCompassRightBar);
  compass_end(console, exits, texts::kSouthPoint);
}

}  // namespace

void draw_screen(Game& game) {
  Console& console = game.console;
  console.clear_screen();
  print_line(console, "");
  print_line(console, "");
  title_block(console);
  print_line(console, "");
  exit_compass(game);
  line_end(console);
  print_line(console, texts::kHint);
  line_end(console);
  print_text(console, texts::kMovesLabel);
  print_text(console, console::concat_strings(console::convert_single_to_string(game.moves), " "));
  line_end(console);
  print_line(console, "");
}

}  // namespace game
