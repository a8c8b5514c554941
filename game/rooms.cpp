#include "game/game.h"
#include "game/printing.h"
#include "game/world.h"

namespace game {

namespace {

// One room's description routine: its lines, each ending its row, then the turn is counted.
void describe(Game& game, int room) {
  for (const world::DescriptionLine& line : world::kDescriptionLines) {
    if (line.room == room) print_line(game.console, line.text);
  }
  game.moves = game.moves + 1.0f;
}

}  // namespace

// Every room number is tested by itself; the room number is compared exactly, not rounded, so only a
// whole room number 1 to 20 prints a description and counts the turn.
void describe_room(Game& game) {
  for (int room = 1; room <= kRoomCount; ++room) {
    if (game.current_room == static_cast<float>(room)) describe(game, room);
  }
}

}  // namespace game
