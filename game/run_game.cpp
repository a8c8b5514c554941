/*
 * Sets up one `Game` and plays turns on it without end; the loop has no exit of its own, so an
 * ending called during a turn must end the program.
 */
#include <cmath>

#include "game/game.h"
#include "game/printing.h"
#include "game/world.h"

namespace game {

const std::string& Game::current_exits() const {
  return room_exits[static_cast<std::size_t>(std::nearbyint(current_room))];
}

namespace {

void start_up(Game& game) {
  console::Console& console = game.console;
  game.current_room = 1;
  game.has_ticket = 1;
  game.has_emblem = 1;
  console.set_colour(2, 0);
  console.clear_screen();
  game.time_limit_minutes = 10;
  game.time_limit_seconds = 0;
  game.time_limit_total = game.time_limit_minutes * 60 + game.time_limit_seconds;
  for (int room = 1; room <= kRoomCount; ++room) {
    game.room_exits[room] = std::string(world::kRoomExits[room]);
  }
  for (std::string_view line : world::intro_text) print_line(console, line);
  wait_for_key(console);  // a key typed before the wait counts too
  // The clock is read after the key wait, so reading the intro costs no time. The sum may pass
  // 86400: starting at 86000 gives 86600, which `time_left_until` handles after midnight.
  game.deadline = console.get_seconds_since_midnight(0.001) + static_cast<double>(game.time_limit_total);
}

}  // namespace

void play_turn(Game& game) {
  draw_screen(game);
  describe_room(game);
  handle_command(game);
}

void run_game(console::Console& console) {
  Game game(console);
  start_up(game);
  for (;;) play_turn(game);
}

}  // namespace game
