// The fixed texts of the game's screens: the turn screen, the help, look and inventory screens and the
// win and death endings.
#pragma once

#include <array>
#include <string_view>

namespace game::texts {

// --- The turn screen, rows 1 to 15 ---

// A title row: `indent` blanks, then the text.
struct TitleRow {
  int indent;
  std::string_view text;
};

// Rows 3 to 6.
inline constexpr std::array<TitleRow, 4> kTitleBlock = {{
    {32, "Gloomhallows"},        // columns 33 to 44
    {33, "Written by"},          // columns 34 to 43
    {33, "Gloom House"},         // columns 34 to 44
    {29, "Hallows Night Crew"},  // columns 30 to 47
}};

// The exit compass, rows 8 to 10: "N" and "S" in column 39, "W" and "E" in columns 37 and 41 of the
// 80-column row 9.
inline constexpr int kCompassIndent = 38;
inline constexpr std::string_view kCompassLeftBar = "*---------------------------------* ";
inline constexpr std::string_view kCompassHub = " + ";
inline constexpr std::string_view kCompassRightBar = " *------------------------------------*";
inline constexpr std::string_view kCompassGap = " ";  // in place of a missing "W" or "E"
static_assert(kCompassLeftBar.size() + 1 + kCompassHub.size() + 1 + kCompassRightBar.size() == 80);

// The direction words the compass looks for in the exit text, and the letters it shows for them.
struct CompassPoint {
  std::string_view word;
  std::string_view letter;
};
inline constexpr CompassPoint kNorthPoint = {"NORTH", "N"};
inline constexpr CompassPoint kWestPoint = {"WEST", "W"};
inline constexpr CompassPoint kEastPoint = {"EAST", "E"};
inline constexpr CompassPoint kSouthPoint = {"SOUTH", "S"};

inline constexpr std::string_view kHint = "If you are stuck just type HELP.";  // row 12
inline constexpr std::string_view kMovesLabel = "Moves:";                        // row 14

// --- Information screens ---

inline constexpr std::string_view kPressAnyKey = "PRESS ANY KEY...";

// The help screen's rows from row 1; its left parts are padded so that every dash stands in column 30.
inline constexpr std::array<std::string_view, 11> kHelpScreen = {
    "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...",
    "",
    "LOOK                         - CHECK FOR AVAILABLE EXITS",
    "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION",
    "EXAMINE (OBJECT)             - EXAMINE AN OBJECT",
    "USE (OBJECT)                 - USE AN OBJECT",
    "INVENTORY                    - VIEW YOUR INVENTORY",
    "HELP                         - VIEW THIS SCREEN",
    "END                          - END GAME",
    "",
    kPressAnyKey,
};

inline constexpr std::string_view kInventoryTitle = "INVENTORY...";
inline constexpr std::string_view kTicketLine = "A cheaply printed ticket off of someone's printers.";
inline constexpr std::string_view kEmblemLine = "Given to you. It's supposed to protect you?";

// --- The win and death endings, from row 1 of a cleared screen ---

inline constexpr std::array<std::string_view, 4> kDeathText = {
    "You remove the emblem and find that the floor gives way. You fall to your",
    "death, landing on a pile of bones from those before you...pity!",
    "",
    "Thank you for playing!",
};

inline constexpr std::array<std::string_view, 4> kWinText = {
    "You awaken in bed. Your head aches and you feel as if you have the flu.",
    "Just what had happened? Where were you? Was it a dream? Or was it darker?",
    "",
    "Thank you for playing!",
};

}  // namespace game::texts
