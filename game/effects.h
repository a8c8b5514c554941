// What the command groups do: the endings, the information screens and the moves.
#pragma once

#include <span>
#include <string_view>

#include "game/game.h"
#include "game/world.h"

namespace game {

// Ends the program at once, the turn screen still shown above the end prompt.
[[noreturn]] void quit_ending(Game& game);
// The help screen; it takes two new key presses to leave.
void help_screen(Game& game);
// The current room's exit text as stored.
void look_screen(Game& game);
// The items the player carries.
void inventory_screen(Game& game);

// Takes the player one step in `direction` when the current room has a move that way; returns whether
// it did.
bool move_player(Game& game, world::Direction direction);

// The endings of the emblem commands; each waits for the end prompt's key and ends the program.
[[noreturn]] void death_ending(Game& game);
[[noreturn]] void win_ending(Game& game);

}  // namespace game
