#include "game/command_words.h"
#include "game/effects.h"
#include "game/game.h"
#include "game/printing.h"

namespace game {

namespace {

using namespace commands;

bool matches(const Game& game, const CommandGroup& group) {
  if (group.room != kAnyRoom && game.current_room != static_cast<float>(group.room)) return false;
  for (std::string_view word : group.words) {
    if (!word.empty() && console::test_strings_equal(game.player_command, word)) return true;
  }
  return false;
}

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

// Runs a group's effect; returns whether it ends the chain, which only a move does. The endings do
// not come back.
bool run_effect(Game& game, const Effect& effect) {
  return std::visit(
      Overloaded{
          [&](const Quit&) -> bool { quit_ending(game); },
          [&](const Help&) { help_screen(game); return false; },
          [&](const Look&) { look_screen(game); return false; },
          [&](const Inventory&) { inventory_screen(game); return false; },
          [&](const Go& go) { return move_player(game, go.direction); },
          [&](const Message& message) { message_screen(game.console, message.rows); return false; },
          [&](const Death&) -> bool { game.console.clear_screen(); death_ending(game); },
          [&](const Win&) -> bool { game.console.clear_screen(); win_ending(game); },
      },
      effect);
}

}  // namespace

// Each group is tested by itself, in table order; no word belongs to two groups, so at most one acts.
// A command that matches none is ignored without a word.
void run_command_chain(Game& game) {
  for (const CommandGroup& group : command_words) {
    if (matches(game, group) && run_effect(game, group.effect)) return;
  }
}

}  // namespace game
