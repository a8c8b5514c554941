// The command words: which group acts in which room, and the help, look, inventory and object screens
// with the keys that close them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_fixture.h"
#include "tests/house_map.h"

namespace gloom_test {
namespace {

using console::Page;
using console::ScriptedHost;
using console::keys::character;
using console::keys::kLeftShift;
using console::keys::modifier;

// Stands in row 11 of the help, row 3 of a look screen and row 6 of the inventory.
constexpr const char* kPressAnyKey = "PRESS ANY KEY...";
constexpr const char* kEndPrompt = "Press any key to continue";

// What a command did, as the screen tells it after the command.
std::string effect_shown(const console::RunResult& result) {
  const Page& page = result.screen;
  // The end prompt is tested first because quitting leaves the turn screen above it, which would
  // otherwise pass for a plain room. The first row tells the two endings apart. Whatever remains
  // is a quit, and room 0 in the text means that no description was recognised.
  if (page.row_trimmed(25) == kEndPrompt) {
    if (page.row_trimmed(1).starts_with("You remove the emblem")) return "death";
    if (page.row_trimmed(1).starts_with("You awaken in bed")) return "win";
    return "quit in room " + std::to_string(room_shown(page).value_or(0));
  }
  // Help is told by the wait it stops in, since the other information screens stop in "key wait".
  if (result.stopped_in == "key press wait") return "help";
  if (page.row_trimmed(1) == "INVENTORY...") return "inventory";
  // Must come before the "key wait" test below: a look screen stops in that wait too and would be
  // reported as a message.
  if (page.row_trimmed(3) == kPressAnyKey) return "look: " + page.row_trimmed(1);
  if (result.stopped_in == "key wait") return "message: " + page.row_trimmed(1);
  // Reached when the game is back at a turn, after a move or after a command that it ignored.
  if (auto room = room_shown(page)) return "room " + std::to_string(*room);
  return "?";
}

enum Kind { kQuit, kHelp, kLook, kInventory, kGo, kMessage, kDeath, kWin };

// Words that must all have the same effect. `way` is read for kGo alone and `first_row` for
// kMessage alone; the kNorth in the message entries only fills the place before the text.
struct Group {
  std::vector<const char*> words;
  int room;  // 0: any room
  Kind kind;
  Way way = kNorth;             // kGo
  const char* first_row = "";  // kMessage
};

// The tests pick entries by index, so the range given to EveryWord has to cover the length of this
// list. The message texts are compared exactly with the first row of the screen, odd spellings
// included.
const std::vector<Group> kGroups = {
    {{"END", "QUIT", "EXIT", "Q"}, 0, kQuit},
    {{"HELP", "H"}, 0, kHelp},
    {{"LOOK AROUND", "LOOK", "L"}, 0, kLook},
    {{"INVENTORY", "INV", "ITEMS", "I"}, 0, kInventory},
    {{"GO NORTH", "NORTH", "N"}, 0, kGo, kNorth},
    {{"GO EAST", "EAST", "E"}, 0, kGo, kEast},
    {{"GO SOUTH", "SOUTH", "S"}, 0, kGo, kSouth},
    {{"GO WEST", "WEST", "W"}, 0, kGo, kWest},
    {{"EXAMINE EMBLEM"}, 0, kMessage, kNorth,
     "Given to you by the bored teen upon entering this haunted house of mystery and"},
    {{"REMOVE EMBLEM"}, 0, kDeath},
    {{"EXAMINE TICKET"}, 0, kMessage, kNorth,
     "On further examination. You notice that the ticket was printed at home."},
    {{"RETURN EMBLEM"}, 20, kWin},
    {{"EXAMINE BLOOD"}, 8, kMessage, kNorth, "You look at a pool of fresh blood. Who's is it and where did it"},
    {{"TASTE BLOOD"}, 8, kMessage, kNorth, "It's blood...why did I do that?"},
    {{"EXAMINE DEAD BODY"}, 17, kMessage, kNorth, "The body of an elderly woman, her flesh is pale, and her eye's"},
    {{"TAKE BODY"}, 17, kMessage, kNorth, "Now that's enough."},
    {{"EAT BODY"}, 17, kMessage, kNorth, "First blood now this? You are sick...munch munch..."},
};

// Builds the same wording as effect_shown, so that the two strings can be compared directly; a
// change to one needs the same change in the other.
std::string effect_expected(const Group& group, int room) {
  // A command tied to another room must be ignored: "taste blood" typed in room 3 gives "room 3".
  if (group.room != 0 && group.room != room) return "room " + std::to_string(room);
  switch (group.kind) {
    case kQuit: return "quit in room " + std::to_string(room);
    case kHelp: return "help";
    case kLook: return "look: " + house(room).exits;
    case kInventory: return "inventory";
    case kGo: {
      // With no way out the player stays: north from room 3 gives "room 4", while north from room
      // 1 finds 0 and gives "room 1".
      const int to = house(room).leads_to[group.way];
      return "room " + std::to_string(to != 0 ? to : room);
    }
    case kMessage: return std::string("message: ") + group.first_row;
    case kDeath: return "death";
    case kWin: return "win";
  }
  return "";
}

std::string lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char may hold.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Does the work of GameTest::play for tests that build several hosts in one body. The script must
// be complete before the call.
console::RunResult play_in(ScriptedHost& host) {
  return host.run([](console::Console& c) { game::run_game(c); });
}

// Every word of every group, typed in lower case in each of the 20 rooms.
class EveryWord : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryWord, ActsWhereItsGroupActs) {
  const Group& group = kGroups[GetParam()];
  for (const char* word : group.words) {
    for (int room = 1; room <= 20; ++room) {
      // A new host for each word and room, because some commands end the game and others move the
      // player, which would spoil the next case.
      ScriptedHost host;
      host.wait(500).tap(character(' '));
      walk_to(host, room);
      host.line(lower(word)).wait(300);
      const auto result = play_in(host);
      EXPECT_EQ(effect_shown(result), effect_expected(group, room)) << '"' << word << "\" in room " << room;
    }
  }
}

// The upper bound is exclusive: 0 to 16 covers the 17 entries of kGroups. A group added there goes
// untested until this bound grows with it.
INSTANTIATE_TEST_SUITE_P(Chain, EveryWord, ::testing::Range<std::size_t>(0, 17));

// Phrases that come close to a command word do nothing, in the rooms where the word acts.
class NearMiss : public ::testing::TestWithParam<const char*> {};

TEST_P(NearMiss, IsIgnoredWithoutAWord) {
  // Room 8 has the blood commands, 17 the body and 20 the return of the emblem; room 1 stands for
  // the words that act anywhere.
  for (int room : {1, 8, 17, 20}) {
    ScriptedHost fresh;
    fresh.wait(500).tap(character(' '));
    walk_to(fresh, room);
    fresh.line(GetParam()).wait(300);
    const auto result = play_in(fresh);
    // An ignored phrase leads back to the same room, so a phrase taken for a command shows up as
    // another effect, such as "help" for "help me".
    EXPECT_EQ(effect_shown(result), "room " + std::to_string(room)) << '"' << GetParam() << "\" in room " << room;
  }
}

// The phrases vary a command by a missing or doubled space, a word left out or added, or an extra
// letter, so matching on a prefix or with collapsed spaces would fail here.
INSTANTIATE_TEST_SUITE_P(Chain, NearMiss,
                         ::testing::Values("lookaround", "look  around", "remove  emblem", "use emblem",
                                           "examine body", "take emblem", "examine dead  body", "examine",
                                           "quit game", "go", "help me", "inventoryy", "x"));

// --- The information screens ---

std::vector<std::string> page_rows(const Page& page) {
  std::vector<std::string> out;
  for (int r = 1; r <= console::kRows; ++r) out.push_back(page.row_trimmed(r));
  return out;
}

std::vector<std::string> padded(std::vector<std::string> rows) {
  // The added rows are empty strings, so comparing with a whole page also proves that nothing
  // stands below the expected text. A list of three rows gains blanks up to kRows.
  rows.resize(console::kRows);
  return rows;
}

const std::vector<std::string> kHelpRows = {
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

class HelpScreen : public GameTest {};

TEST_F(HelpScreen, ShowsItsRowsAndIsNotClosedByTheCommandsKeys) {
  start().line("help").wait(1000);
  const auto result = play();
  EXPECT_EQ(rows(result, 1, 25), padded(kHelpRows)) << dump(result);
  // Rows 3 to 9 are the seven command rows. Offset 29 counts from zero and is therefore column 30.
  for (int r = 3; r <= 9; ++r) {
    EXPECT_EQ(result.screen.row_text(r).substr(29, 2), "- ") << "the dash in column 30, row " << r;
  }
  EXPECT_EQ(result.stopped_in, "key press wait") << "the Enter and the letters typed do not close it";
}

// `closed` tells whether the keys are enough to leave the help. `name` becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct Presses {
  const char* name;
  std::vector<console::Key> keys;
  bool closed;
};

class HelpPresses : public GameTest, public ::testing::WithParamInterface<Presses> {};

// The first new press only ends the pause, whatever key it is; a second one that yields a character
// closes the screen.
TEST_P(HelpPresses, TakeTwoNewPresses) {
  start().line("h").wait(500);
  for (const auto& key : GetParam().keys) host.tap(key);
  host.wait(500);
  const auto result = play();
  if (GetParam().closed) {
    // Back at the turn screen in room 1, with the help command itself counted as a move.
    EXPECT_EQ(room_shown(result.screen), 1) << dump(result);
    EXPECT_EQ(row(result, 14), "Moves: 1");
  } else {
    EXPECT_EQ(row(result, 1), kHelpRows[0]) << dump(result);
  }
}

// In ShiftThenLetter the Shift ends the pause and the x closes the screen. In ShiftThenShift the
// second Shift yields no character, so the help stays. The arrow shows that an extended key counts
// as a character here.
INSTANTIATE_TEST_SUITE_P(
    Help, HelpPresses,
    ::testing::Values(Presses{"OneLetter", {character('x')}, false},
                      Presses{"OneShift", {modifier(kLeftShift)}, false},
                      Presses{"ShiftThenLetter", {modifier(kLeftShift), character('x')}, true},
                      Presses{"LetterThenLetter", {character('x'), character('y')}, true},
                      Presses{"EnterThenArrow", {character('\r'), console::keys::extended(console::keys::kScanUp)}, true},
                      Presses{"ShiftThenShift", {modifier(kLeftShift), modifier(kLeftShift)}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// `rows` lists the screen from row 1 down to its last text; the test pads it and so expects blanks
// below.
struct InfoScreen {
  const char* name;
  int room;
  const char* command;
  std::vector<std::string> rows;
};

class InfoScreens : public GameTest, public ::testing::WithParamInterface<InfoScreen> {};

// Shown whole; the keys typed for the command and a lone Shift leave it up; one new key closes it and
// the next turn shows the same room, one move more.
TEST_P(InfoScreens, ShowTheirRowsUntilOneNewKey) {
  const InfoScreen& s = GetParam();
  start();
  walk_to(host, s.room);
  // Both pages are filled during play(), through references held by the script, so they must live
  // until it returns and can be read only afterwards.
  Page after_command, after_shift;
  host.line(s.command).wait(500).at_this_point(sample_into(after_command));
  host.tap(modifier(kLeftShift)).wait(500).at_this_point(sample_into(after_shift));
  host.tap(character('k')).wait(500);
  const auto result = play();
  EXPECT_EQ(page_rows(after_command), padded(s.rows));
  EXPECT_EQ(page_rows(after_shift), padded(s.rows)) << "a lone Shift does not close it";
  EXPECT_EQ(room_shown(result.screen), s.room) << dump(result);
  // The walk counts one move per step and the command one more: room 8 is three steps from room 1,
  // which gives "Moves: 4".
  EXPECT_EQ(row(result, 14), "Moves: " + std::to_string(route(1, s.room).size() + 1));
}

const std::vector<std::string> kInventoryRows = {
    "INVENTORY...", "", "A cheaply printed ticket off of someone's printers.",
    "Given to you. It's supposed to protect you?", "", kPressAnyKey,
};

// The examine, taste, take and eat screens carry no prompt row, which is why effect_shown knows
// them by their wait. Commands tied to a room are tried there; the others are spread over several
// rooms.
INSTANTIATE_TEST_SUITE_P(
    Screens, InfoScreens,
    ::testing::Values(
        InfoScreen{"LookRoom3", 3, "look", {"NORTH, SOUTH, OR WEST", "", kPressAnyKey}},
        InfoScreen{"LookRoom8", 8, "LOOK AROUND", {"NORTH OR EAST", "", kPressAnyKey}},
        InfoScreen{"LookRoom14", 14, "l", {"NORTH, SOUTH, EAST, OR WEST", "", kPressAnyKey}},
        InfoScreen{"InventoryRoom1", 1, "i", kInventoryRows},
        InfoScreen{"InventoryRoom20", 20, "inventory", kInventoryRows},
        InfoScreen{"ExamineEmblem", 5, "examine emblem",
                   {"Given to you by the bored teen upon entering this haunted house of mystery and",
                    "demonic hauntings. They told you not to take it off."}},
        InfoScreen{"ExamineTicket", 12, "examine ticket",
                   {"On further examination. You notice that the ticket was printed at home."}},
        InfoScreen{"ExamineBlood", 8, "examine blood",
                   {"You look at a pool of fresh blood. Who's is it and where did it", "come from?"}},
        InfoScreen{"TasteBlood", 8, "taste blood", {"It's blood...why did I do that?"}},
        InfoScreen{"ExamineDeadBody", 17, "examine dead body",
                   {"The body of an elderly woman, her flesh is pale, and her eye's", "are like glass marbles."}},
        InfoScreen{"TakeBody", 17, "take body", {"Now that's enough."}},
        InfoScreen{"EatBody", 17, "eat body", {"First blood now this? You are sick...munch munch..."}}),
    [](const auto& p) { return std::string(p.param.name); });

class AfterAScreen : public GameTest {};

// The Enter of the command held down while the screen comes up: its release is no key press.
TEST_F(AfterAScreen, AHeldEnterDoesNotCloseIt) {
  // Room 8 is used because "taste blood" acts only there, and each command gets its own host and
  // game.
  for (const char* command : {"look", "help", "taste blood"}) {
    console::ScriptedHost fresh;
    fresh.wait(500).tap(character(' '));
    walk_to(fresh, 8);
    fresh.type(command).tap(character('\r'), 3000).wait(500);
    const auto result = play_in(fresh);
    // Seeing room 8 again would mean that the screen had closed and the next turn had been drawn.
    EXPECT_NE(room_shown(result.screen), 8) << command << " closed by its own Enter";
    EXPECT_EQ(result.stopped_in, std::string(command) == "help" ? "key press wait" : "key wait") << command;
  }
}

TEST_F(AfterAScreen, KeysTypedAheadAreNotACommand) {
  // The key that closes the screen and the letters after it are gone when the next input starts.
  start().line("look").wait(300).type("south\n").wait(500);
  const auto result = play();
  EXPECT_EQ(room_shown(result.screen), 1) << dump(result);
  // The description of room 1 fills only row 16, so the prompt is in row 17; a bare ">" shows that
  // no typed letters are left in the input.
  EXPECT_EQ(row(result, 17), ">");
}

}  // namespace
}  // namespace gloom_test
