/*
 * Holds the tests' own map of the house and answers questions from it. A breadth-first search over
 * the exits finds the walk to a room, which is then typed into a script as direction words. In the
 * other direction, the description lines tell which room a page shows. Walking and recognising use
 * the same table, so an edit to an entry affects both.
 */
#include "tests/house_map.h"

#include <deque>

namespace gloom_test {

namespace {

// North, east, south, west.
const std::array<RoomFacts, 21> kHouse = {{
    {},
    {{0, 2, 0, 0}, "EAST", {"You are standing at the entrance to a supposed haunted house."}},
    {{0, 3, 0, 1},
     "EAST OR WEST",
     {"The narrow hallway. Crafted decades ago. One can only imagine what", "horror's took place here?"}},
    {{4, 0, 8, 2}, "NORTH, SOUTH, OR WEST", {"A smell of urine fills the air. As if a cat or maybe a skunk."}},
    {{0, 6, 3, 5},
     "WEST, EAST, OR SOUTH",
     {"Every step you take fills the air with the floors cracking and snapping.",
      "This is quite enjoyable, you think to yourself."}},
    {{0, 4, 0, 0}, "EAST", {"A cold breeze brushes past you. Followed by the laughing of a teen."}},
    {{7, 0, 0, 4},
     "NORTH OR WEST",
     {"You are standing at the end of the small hallway. The walls are nothing",
      "special, just old wooden boards."}},
    {{0, 0, 6, 0},
     "SOUTH",
     {"You are standing before a boarded up window. A moment passes as music from",
      "a discount store plays over the speakers. Someone doesn't care about the", "setting."}},
    {{3, 10, 9, 0},
     "NORTH OR EAST",
     {"Just as you were about to walk through the centre of the room that was once",
      "a viewing room of sorts. A puddle of blood is before your feet.", "shack."}},
    {{8, 0, 0, 0},
     "NORTH",
     {"A deadend, great. You hear a child scream in the distance. Who takes a child",
      "to a place like this? And on a school night."}},
    {{0, 0, 11, 8}, "WEST OR SOUTH", {"A strong smell comes from the floor boards."}},
    {{10, 12, 14, 0}, "NORTH, SOUTH, OR EAST", {"Silence...nothing but silence...where are all the people?"}},
    {{0, 0, 15, 11},
     "WEST OR SOUTH",
     {"You hear footsteps echoing throughout the attraction. Just who they belong",
      "to, is another question you don't want answered."}},
    {{0, 14, 16, 19},
     "EAST, WEST, OR SOUTH",
     {"A strange place to visit you think. Just what were you thinking. Nothing but ",
      "boarded up windows. Plain bare walls and the sounds of life from no one."}},
    {{11, 15, 17, 13},
     "NORTH, SOUTH, EAST, OR WEST",
     {"The lights begin to flicker on and off. The light gives you no hope at all."}},
    {{12, 0, 18, 14},
     "NORTH, SOUTH, OR WEST",
     {"Just where were the others who came in after you? Or those that entered after?"}},
    {{13, 17, 0, 0}, "NORTH OR EAST", {"The cries of a cat begging for mercy are heard...but from where?"}},
    {{14, 18, 0, 16}, "NORTH, EAST, OR WEST", {"You are standing in the centre of a room...and there's a body..."}},
    {{15, 0, 0, 17}, "NORTH OR WEST", {"Nothing but silence...nothing at all."}},
    {{0, 13, 0, 20},
     "EAST OR WEST",
     {"You feel as if the eye's of the world are upon you. Just what lurks here?"}},
    {{0, 19, 0, 0},
     "EAST",
     {"You are standing at the exit of the house. A voice comes over the intercom.",
      "-You may now remove the emblem.-"}},
}};

}  // namespace

// The words stand in the order of Way, whose value is the index.
const char* word_of(Way way) {
  static constexpr std::array<const char*, 4> kWords = {"north", "east", "south", "west"};
  return kWords[way];
}

// Works because Way runs clockwise: west is 3, and (3 + 2) % 4 is 1, east.
Way opposite(Way way) { return static_cast<Way>((way + 2) % 4); }

// A number outside 0 to 20 throws. Room 0 is the empty filler entry and does not throw.
const RoomFacts& house(int room) { return kHouse.at(static_cast<std::size_t>(room)); }

std::vector<Way> route(int from, int to) {
  // A room's entry stays empty until the search reaches it, so it serves both as the path and as
  // the visited mark.
  std::array<std::optional<std::vector<Way>>, 21> found;
  found[from] = std::vector<Way>{};
  std::deque<int> queue = {from};
  while (!queue.empty()) {
    const int room = queue.front();
    queue.pop_front();
    for (Way way : kWays) {
      const int next = house(room).leads_to[way];
      // Rooms leave the queue in order of distance, so the first path found is a shortest one and
      // must not be replaced. From 1 to 8 it is east, east, south.
      if (next == 0 || found[next]) continue;
      found[next] = *found[room];
      found[next]->push_back(way);
      queue.push_back(next);
    }
  }
  // Throws if `to` cannot be reached or lies beyond the table.
  return found.at(to).value();
}

void walk_to(console::ScriptedHost& host, int room) {
  // The player must still be in room 1 when these lines are played; for room 1 itself nothing is
  // typed.
  for (Way way : route(1, room)) host.line(word_of(way));
}

std::optional<int> room_shown(const console::Page& page) {
  // Starts at 1 because entry 0 has no lines and would match any page.
  for (int room = 1; room <= 20; ++room) {
    const auto& lines = house(room).lines;
    bool all = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Compares the full 80 columns, so text left over behind a line prevents a match. A table
      // line must not exceed 80 characters, or the unsigned subtraction wraps.
      all = all && page.row_text(16 + static_cast<int>(i)) == lines[i] + std::string(80 - lines[i].size(), ' ');
    }
    if (all) return room;
  }
  return std::nullopt;
}

}  // namespace gloom_test
