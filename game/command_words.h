// The command words: every command the game knows, as one table of groups in the order they are tried.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <variant>

#include "game/world.h"

namespace game::commands {

// The object commands' message screens, their rows from row 1.
inline constexpr std::array<std::string_view, 2> kExamineEmblem = {
    "Given to you by the bored teen upon entering this haunted house of mystery and",
    "demonic hauntings. They told you not to take it off.",
};
inline constexpr std::array<std::string_view, 1> kExamineTicket = {
    "On further examination. You notice that the ticket was printed at home.",
};
inline constexpr std::array<std::string_view, 2> kExamineBlood = {
    "You look at a pool of fresh blood. Who's is it and where did it",
    "come from?",
};
inline constexpr std::array<std::string_view, 1> kTasteBlood = {"It's blood...why did I do that?"};
inline constexpr std::array<std::string_view, 2> kExamineDeadBody = {
    "The body of an elderly woman, her flesh is pale, and her eye's",
    "are like glass marbles.",
};
inline constexpr std::array<std::string_view, 1> kTakeBody = {"Now that's enough."};
inline constexpr std::array<std::string_view, 1> kEatBody = {"First blood now this? You are sick...munch munch..."};

// What a group does when it matches.
struct Quit {};
struct Help {};
struct Look {};
struct Inventory {};
struct Go {
  world::Direction direction;
};
struct Message {
  std::span<const std::string_view> rows;
};
struct Death {};
struct Win {};
using Effect = std::variant<Quit, Help, Look, Inventory, Go, Message, Death, Win>;

inline constexpr int kAnyRoom = 0;

// A group matches when the command equals one of its words and, unless it acts in any room, the
// player is in its room.
struct CommandGroup {
  std::array<std::string_view, 4> words;  // compared in this order; unused places stay empty
  int room;
  Effect effect;
};

inline constexpr std::array<CommandGroup, 17> command_words = {{
    {{"END", "QUIT", "EXIT", "Q"}, kAnyRoom, Quit{}},
    {{"HELP", "H"}, kAnyRoom, Help{}},
    {{"LOOK AROUND", "LOOK", "L"}, kAnyRoom, Look{}},
    {{"INVENTORY", "INV", "ITEMS", "I"}, kAnyRoom, Inventory{}},
    {{"GO NORTH", "NORTH", "N"}, kAnyRoom, Go{world::Direction::kNorth}},
    {{"GO EAST", "EAST", "E"}, kAnyRoom, Go{world::Direction::kEast}},
    {{"GO SOUTH", "SOUTH", "S"}, kAnyRoom, Go{world::Direction::kSouth}},
    {{"GO WEST", "WEST", "W"}, kAnyRoom, Go{world::Direction::kWest}},
    {{"EXAMINE EMBLEM"}, kAnyRoom, Message{kExamineEmblem}},
    {{"REMOVE EMBLEM"}, kAnyRoom, Death{}},
    {{"EXAMINE TICKET"}, kAnyRoom, Message{kExamineTicket}},
    {{"RETURN EMBLEM"}, 20, Win{}},
    {{"EXAMINE BLOOD"}, 8, Message{kExamineBlood}},
    {{"TASTE BLOOD"}, 8, Message{kTasteBlood}},
    {{"EXAMINE DEAD BODY"}, 17, Message{kExamineDeadBody}},
    {{"TAKE BODY"}, 17, Message{kTakeBody}},
    {{"EAT BODY"}, 17, Message{kEatBody}},
}};

}  // namespace game::commands
