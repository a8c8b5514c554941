#include "game/game.h"
#include "game/printing.h"

namespace game {

// Placeholder until the rooms are built.
void describe_room(Game& game) {
  print_line(game.console, "You are standing at the entrance to a supposed haunted house.");
  game.moves = game.moves + 1;
}

}  // namespace game
