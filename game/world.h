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
inline constexpr std::array<std::string_view, 8> kIntroText = {
    "",
    "",
    "Well, it's that time of year again. A cold breeze in the air, the",
    "smell that comes with the cold icy hand of winter, and here you are.",
    "A night like this in a world that prays for scares and tricks. You",
    "now at the front of the line entitled -Gloomhallows-. ",
    "",
    "",
};

inline constexpr std::string_view kCommandPrompt = "> ";

inline constexpr std::array<std::string_view, 2> kCollapseText = {
    "The floor begin's to shack violently and before you know it. The house",
    "falls upon you. Nothing is left but rubble.",
};

}  // namespace game::world
