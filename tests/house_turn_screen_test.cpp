// The turn screen: title, exit compass, hint, moves line, the room's description and the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_fixture.h"
#include "tests/house_map.h"

namespace gloom_test {
namespace {

using console::keys::character;

std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Row 9: both bars, with the west and east letters (or blanks) around the plus sign.
std::string compass_bar(char west, char east) {
  return "*" + std::string(33, '-') + "* " + west + " + " + east + " *" + std::string(36, '-') + "*";
}

// The rows of a turn screen without trailing blanks, rows 1 to 25, row 2 left out of it (the countdown).
std::vector<std::string> turn_screen(const std::string& compass_letters, int moves, const RoomFacts& room,
                                     const std::string& prompt_row = ">") {
  auto has = [&](char letter) { return compass_letters.find(letter) != std::string::npos; };
  std::vector<std::string> rows = {
      "",
      "(countdown)",
      blanks(32) + "Gloomhallows",
      blanks(33) + "Written by",
      blanks(33) + "Gloom House",
      blanks(29) + "Hallows Night Crew",
      "",
      has('N') ? blanks(38) + "N" : "",
      compass_bar(has('W') ? 'W' : ' ', has('E') ? 'E' : ' '),
      has('S') ? blanks(38) + "S" : "",
      "",
      "If you are stuck just type HELP.",
      "",
      "Moves: " + std::to_string(moves),
      "",
  };
  for (const std::string& line : room.lines) rows.push_back(console::trim_trailing_spaces(line));
  rows.push_back(prompt_row);
  while (rows.size() < 25) rows.push_back("");
  return rows;
}

class TurnScreenTest : public GameTest {
 protected:
  // The shown rows, row 2 replaced as in `turn_screen`; row 2 itself must hold only the countdown.
  std::vector<std::string> shown(const console::RunResult& result) {
    std::vector<std::string> out = rows(result, 1, 25);
    EXPECT_EQ(result.screen.row_text(2).substr(0, 34), blanks(34)) << "row 2 is empty but for the countdown";
    EXPECT_EQ(result.screen.row_text(2).substr(34, 2), "9:");
    out[1] = "(countdown)";
    return out;
  }
};

TEST_F(TurnScreenTest, FirstTurnInRoom1) {
  start().wait(1000);
  const auto result = play();
  ASSERT_EQ(result.stopped_in, "sleep") << "at the command input";
  const std::vector<std::string> expected = {
      "",
      "(countdown)",
      "                                Gloomhallows",
      "                                 Written by",
      "                                 Gloom House",
      "                             Hallows Night Crew",
      "",
      "",
      "*---------------------------------*   + E *------------------------------------*",
      "",
      "",
      "If you are stuck just type HELP.",
      "",
      "Moves: 0",
      "",
      "You are standing at the entrance to a supposed haunted house.",
      ">",
      "", "", "", "", "", "", "", "",
  };
  EXPECT_EQ(shown(result), expected) << dump(result);
  EXPECT_EQ(result.screen.row_text(9).size(), 80u);
  EXPECT_EQ(result.screen.at(9, 41).ch, 'E');
  EXPECT_EQ(result.screen.at(9, 80).ch, '*') << "row 9 fills all 80 columns";
  for (int r = 1; r <= console::kRows; ++r) {
    for (int c = 1; c <= console::kColumns; ++c) {
      ASSERT_EQ(result.screen.at(r, c).foreground, 2) << r << "," << c;
      ASSERT_EQ(result.screen.at(r, c).background, 0) << r << "," << c;
    }
  }
}

TEST_F(TurnScreenTest, Room14AfterTheSixMoveWalk) {
  start();
  for (const char* way : {"east", "east", "south", "east", "south", "south"}) host.line(way);
  host.wait(500);
  const auto result = play();
  EXPECT_EQ(shown(result), turn_screen("NESW", 6, house(14))) << dump(result);
  EXPECT_EQ(row(result, 16), "The lights begin to flicker on and off. The light gives you no hope at all.");
  EXPECT_EQ(result.screen.at(8, 39).ch, 'N');
  EXPECT_EQ(result.screen.at(9, 37).ch, 'W');
  EXPECT_EQ(result.screen.at(9, 41).ch, 'E');
  EXPECT_EQ(result.screen.at(10, 39).ch, 'S');
}

TEST_F(TurnScreenTest, Room8ShowsThreeLinesAndThePromptOnRow19) {
  start();
  walk_to(host, 8);
  host.wait(300).type("tas").wait(300);
  const auto result = play();
  EXPECT_EQ(shown(result), turn_screen("NE", 3, house(8), "> TAS")) << dump(result);
  EXPECT_EQ(row(result, 18), "shack.");
  EXPECT_EQ(result.screen.at(19, 1).ch, '>');
}

// Every room, reached by a shortest walk from room 1: its compass, its description and the prompt
// after it. The compass shows the directions with a move, except in room 8, whose exit text leaves
// its south move out.
class EveryRoom : public TurnScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryRoom, CompassDescriptionAndPrompt) {
  const int room = GetParam();
  start();
  walk_to(host, room);
  host.wait(500);
  const auto result = play();
  std::string letters;
  for (Way way : kWays) {
    if (house(room).leads_to[way] != 0) letters += "NESW"[way];
  }
  if (room == 8) letters = "NE";
  const int moves = static_cast<int>(route(1, room).size());
  EXPECT_EQ(shown(result), turn_screen(letters, moves, house(room))) << dump(result);
  // Room 13's first line keeps its trailing blank; room 15's 78 characters stay on one row.
  EXPECT_EQ(result.screen.row_text(16).substr(0, house(room).lines[0].size()), house(room).lines[0]);
}

INSTANTIATE_TEST_SUITE_P(House, EveryRoom, ::testing::Range(1, 21));

TEST_F(TurnScreenTest, EveryCommandCountsOneMoveWhateverItDid) {
  start();
  host.line("");                                            // empty
  host.line("xyzzy");                                       // unknown
  host.line("north");                                       // no exit from room 1
  host.line("look").tap(character('k'));                    // an information screen
  host.line("examine ticket").tap(character('k'));          // an object screen
  host.line("help").tap(character('k')).tap(character('k'));
  host.line("   ");                                         // blanks only
  host.line("return emblem");                               // outside room 20
  host.line("east").line("west");                          // a move and back
  host.line("go  east").line("lookaround").wait(300);       // near misses
  const auto result = play();
  // Twelve commands before this turn: two digits from column 8, a blank after them.
  EXPECT_EQ(row(result, 14), "Moves: 12") << dump(result);
  EXPECT_EQ(result.screen.row_text(14).substr(0, 11), "Moves: 12  ");
  EXPECT_EQ(room_shown(result.screen), 1);
}

}  // namespace
}  // namespace gloom_test
