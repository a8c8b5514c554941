// The house as data: the fixed texts and tables that the game's routines read.
#pragma once

#include <array>
#include <string_view>

#include "game/game.h"

namespace game::world {

// The exit text of each room, indexed 1 to 20 (entry 0 is unused). The exit compass and LOOK show
// these; the moves themselves are in the move table, and room 8 has a south move its text leaves out.
inline constexpr std::array<std::string_view, kRoomCount + 1> kRoomExits = {
    "",
    "EAST",                         // 1
    "EAST OR WEST",                 // 2
    "NORTH, SOUTH, OR WEST",        // 3
    "WEST, EAST, OR SOUTH",         // 4
    "EAST",                         // 5
    "NORTH OR WEST",                // 6
    "SOUTH",                        // 7
    "NORTH OR EAST",                // 8
    "NORTH",                        // 9
    "WEST OR SOUTH",                // 10
    "NORTH, SOUTH, OR EAST",        // 11
    "WEST OR SOUTH",                // 12
    "EAST, WEST, OR SOUTH",         // 13
    "NORTH, SOUTH, EAST, OR WEST",  // 14
    "NORTH, SOUTH, OR WEST",        // 15
    "NORTH OR EAST",                // 16
    "NORTH, EAST, OR WEST",         // 17
    "NORTH OR WEST",                // 18
    "EAST OR WEST",                 // 19
    "EAST",                         // 20
};

// The introduction, printed line by line before the clock starts.
inline constexpr std::array<std::string_view, 8> intro_text = {
    "",
    "",
    "Well, it's that time of year again. A cold breeze in the air, the",
    "smell that comes with the cold icy hand of winter, and here you are.",
    "A night like this in a world that prays for scares and tricks. You",
    "now at the front of the line entitled -Gloomhallows-. ",
    "",
    "",
};

inline constexpr std::string_view command_prompt = "> ";

inline constexpr std::array<std::string_view, 2> kCollapseText = {
    "The floor begin's to shack violently and before you know it. The house",
    "falls upon you. Nothing is left but rubble.",
};

// The description lines of the rooms, in the order each room prints them; a room's lines take rows 16
// onward. Room 13's first line ends in a blank, and room 8's third line stands on a row of its own.
struct DescriptionLine {
  int room;
  std::string_view text;
};

inline constexpr std::array<DescriptionLine, 31> kDescriptionLines = {{
    {1, "You are standing at the entrance to a supposed haunted house."},
    {2, "The narrow hallway. Crafted decades ago. One can only imagine what"},
    {2, "horror's took place here?"},
    {3, "A smell of urine fills the air. As if a cat or maybe a skunk."},
    {4, "Every step you take fills the air with the floors cracking and snapping."},
    {4, "This is quite enjoyable, you think to yourself."},
    {5, "A cold breeze brushes past you. Followed by the laughing of a teen."},
    {6, "You are standing at the end of the small hallway. The walls are nothing"},
    {6, "special, just old wooden boards."},
    {7, "You are standing before a boarded up window. A moment passes as music from"},
    {7, "a discount store plays over the speakers. Someone doesn't care about the"},
    {7, "setting."},
    {8, "Just as you were about to walk through the centre of the room that was once"},
    {8, "a viewing room of sorts. A puddle of blood is before your feet."},
    {8, "shack."},
    {9, "A deadend, great. You hear a child scream in the distance. Who takes a child"},
    {9, "to a place like this? And on a school night."},
    {10, "A strong smell comes from the floor boards."},
    {11, "Silence...nothing but silence...where are all the people?"},
    {12, "You hear footsteps echoing throughout the attraction. Just who they belong"},
    {12, "to, is another question you don't want answered."},
    {13, "A strange place to visit you think. Just what were you thinking. Nothing but "},
    {13, "boarded up windows. Plain bare walls and the sounds of life from no one."},
    {14, "The lights begin to flicker on and off. The light gives you no hope at all."},
    {15, "Just where were the others who came in after you? Or those that entered after?"},
    {16, "The cries of a cat begging for mercy are heard...but from where?"},
    {17, "You are standing in the centre of a room...and there's a body..."},
    {18, "Nothing but silence...nothing at all."},
    {19, "You feel as if the eye's of the world are upon you. Just what lurks here?"},
    {20, "You are standing at the exit of the house. A voice comes over the intercom."},
    {20, "-You may now remove the emblem.-"},
}};

enum class Direction { kNorth, kEast, kSouth, kWest };

// One way out of a room: a direction command in `from` takes the player to `to`.
struct Move {
  Direction direction;
  int from;
  int to;
};

// Every move of the house, a direction's moves in the order they are tried. Each leads one step on a
// square grid, and each has its reverse. Room 8's south move is not in its exit text.
inline constexpr std::array<Move, 44> move_table = {{
    {Direction::kNorth, 6, 7},   {Direction::kNorth, 9, 8},   {Direction::kNorth, 8, 3},
    {Direction::kNorth, 3, 4},   {Direction::kNorth, 17, 14}, {Direction::kNorth, 14, 11},
    {Direction::kNorth, 11, 10}, {Direction::kNorth, 16, 13}, {Direction::kNorth, 18, 15},
    {Direction::kNorth, 15, 12},

    {Direction::kEast, 5, 4},    {Direction::kEast, 4, 6},    {Direction::kEast, 1, 2},
    {Direction::kEast, 2, 3},    {Direction::kEast, 8, 10},   {Direction::kEast, 11, 12},
    {Direction::kEast, 20, 19},  {Direction::kEast, 19, 13},  {Direction::kEast, 13, 14},
    {Direction::kEast, 14, 15},  {Direction::kEast, 16, 17},  {Direction::kEast, 17, 18},

    {Direction::kSouth, 4, 3},   {Direction::kSouth, 3, 8},   {Direction::kSouth, 8, 9},
    {Direction::kSouth, 7, 6},   {Direction::kSouth, 13, 16}, {Direction::kSouth, 10, 11},
    {Direction::kSouth, 11, 14}, {Direction::kSouth, 14, 17}, {Direction::kSouth, 12, 15},
    {Direction::kSouth, 15, 18},

    {Direction::kWest, 6, 4},    {Direction::kWest, 4, 5},    {Direction::kWest, 3, 2},
    {Direction::kWest, 2, 1},    {Direction::kWest, 10, 8},   {Direction::kWest, 12, 11},
    {Direction::kWest, 18, 17},  {Direction::kWest, 17, 16},  {Direction::kWest, 15, 14},
    {Direction::kWest, 14, 13},  {Direction::kWest, 13, 19},  {Direction::kWest, 19, 20},
}};

}  // namespace game::world
