// Gloomhallows: a timed text adventure in a haunted house of 20 rooms.
#pragma once

#include <array>
#include <string>

#include "console/console.h"

namespace game {

constexpr int kRoomCount = 20;

// The game's shared state; one Game lives for one run of the program.
struct Game {
  explicit Game(console::Console& c) : console(c) {}

  console::Console& console;

  float current_room = 0;  // a whole room number, 1 to 20
  float moves = 0;         // commands entered so far
  double deadline = 0;     // clock reading, seconds since midnight, at which the house collapses
  std::string player_command;
  float has_ticket = 0;
  float has_emblem = 0;
  float time_limit_minutes = 0;
  float time_limit_seconds = 0;
  float time_limit_total = 0;
  std::array<std::string, kRoomCount + 1> room_exits{};  // indexed 1 to 20

  // The exit text of the current room (the room number rounded to the nearest whole number).
  const std::string& current_exits() const;
};

// The game's entry: start-up, then turns until an ending ends the program.
[[noreturn]] void run_game(console::Console& console);

// One turn: the turn screen, the room's description, one command.
void play_turn(Game& game);

// Rows 1 to 15 of the turn screen: title, exit compass, hint and moves line.
void draw_screen(Game& game);
// The current room's description from row 16; counts the turn in `moves`.
void describe_room(Game& game);
// The prompt, the command input, then the command chain.
void handle_command(Game& game);
// The command chain: `player_command` against the command words, group by group.
void run_command_chain(Game& game);

// The game's line editor with the countdown on row 2. Returns the typed text on Enter; when the time
// runs out it ends the program with the collapse instead.
std::string read_command(console::Console& console, double deadline);

}  // namespace game
