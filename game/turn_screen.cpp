#include "game/game.h"
#include "game/printing.h"

namespace game {

// Placeholder until the turn screen is built: fifteen empty rows.
void draw_screen(Game& game) {
  game.console.clear_screen();
  for (int row = 1; row <= 15; ++row) line_end(game.console);
}

}  // namespace game
