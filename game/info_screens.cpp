#include <array>
#include <string_view>
#include <vector>

#include "game/effects.h"
#include "game/printing.h"
#include "game/screen_texts.h"

namespace game {

void quit_ending(Game& game) { game.console.end_program(); }

// The pause ends at the first new key press, a lone Shift included; the flush then takes the keys typed
// for the command and that key's character, so a second key that yields a character closes the screen.
void help_screen(Game& game) {
  console::Console& console = game.console;
  show_rows(console, texts::kHelpScreen);
  console.sleep_until_key();
  flush_keys(console);
  wait_for_key(console);
}

void look_screen(Game& game) {
  const std::array<std::string_view, 3> rows = {game.current_exits(), "", texts::kPressAnyKey};
  message_screen(game.console, rows);
}

void inventory_screen(Game& game) {
  std::vector<std::string_view> rows = {texts::kInventoryTitle, ""};
  if (game.has_ticket == 1.0f) rows.push_back(texts::kTicketLine);
  if (game.has_emblem == 1.0f) rows.push_back(texts::kEmblemLine);
  rows.push_back("");
  rows.push_back(texts::kPressAnyKey);
  message_screen(game.console, rows);
}

}  // namespace game
