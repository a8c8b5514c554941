#include "game/game.h"

namespace game {

// Placeholder until the command chain is built: the quit words only.
void run_command_chain(Game& game) {
  for (const char* word : {"END", "QUIT", "EXIT", "Q"}) {
    if (console::test_strings_equal(game.player_command, word)) game.console.end_program();
  }
}

}  // namespace game
