#include "game/effects.h"
#include "game/world.h"

namespace game {

// The direction's moves are tried in table order and the first one from the current room is taken, so
// one command goes one step even where a move leads into a room that a later move leaves from.
bool move_player(Game& game, world::Direction direction) {
  for (const world::Move& move : world::move_table) {
    if (move.direction == direction && game.current_room == static_cast<float>(move.from)) {
      game.current_room = static_cast<float>(move.to);
      return true;
    }
  }
  return false;
}

}  // namespace game
