#include "game/effects.h"
#include "game/printing.h"
#include "game/screen_texts.h"

namespace game {

namespace {

// The keys typed for the command still wait in the character key buffer, so the wait takes one of them
// at once: the ending's text and the end prompt appear together, and one new key ends the program.
[[noreturn]] void ending(console::Console& console, std::span<const std::string_view> text) {
  console.set_colour(2, 0);
  console.clear_screen();
  for (std::string_view line : text) print_line(console, line);
  wait_for_key(console);
  console.end_program();
}

}  // namespace

void death_ending(Game& game) { ending(game.console, texts::kDeathText); }

void win_ending(Game& game) { ending(game.console, texts::kWinText); }

}  // namespace game
