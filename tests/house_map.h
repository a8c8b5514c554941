// The house as a player maps it, written down room by room for the tests: where each direction leads,
// the exit text and the description lines. The game's own tables are checked against it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "console/page.h"
#include "console/scripted_host.h"

namespace gloom_test {

enum Way { kNorth, kEast, kSouth, kWest };
inline constexpr std::array<Way, 4> kWays = {kNorth, kEast, kSouth, kWest};
// The command word of a direction, and the direction back.
const char* word_of(Way way);
Way opposite(Way way);

struct RoomFacts {
  std::array<int, 4> leads_to;  // by Way; 0 where there is no way out
  std::string exits;
  std::vector<std::string> lines;
};

// Indexed 1 to 20.
const RoomFacts& house(int room);

// A shortest series of direction commands from one room to another.
std::vector<Way> route(int from, int to);
// Types the commands of `route(1, room)`.
void walk_to(console::ScriptedHost& host, int room);

// The room whose description stands from row 16 of the page, or none.
std::optional<int> room_shown(const console::Page& page);

}  // namespace gloom_test
