// Walking the house: every move and its reverse, the shortest walk to the exit, the words of the
// direction commands, and directions without a way out.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "tests/game_fixture.h"
#include "tests/house_map.h"

namespace gloom_test {
namespace {

using console::Page;

class MovesTest : public GameTest {
 protected:
  // After each command of the script so far, the page as the next turn shows it.
  std::deque<Page> turns;  // stable places for the samples
  void sample() { host.wait(200).at_this_point(sample_into(turns.emplace_back())); }
  std::optional<int> room_at(std::size_t turn) const { return room_shown(turns.at(turn)); }
};

struct OneMove {
  int from;
  Way way;
  int to;
};

std::vector<OneMove> every_move() {
  std::vector<OneMove> moves;
  for (int room = 1; room <= 20; ++room) {
    for (Way way : kWays) {
      if (house(room).leads_to[way] != 0) moves.push_back({room, way, house(room).leads_to[way]});
    }
  }
  return moves;
}

TEST(HouseMap, HasTheFortyFourMovesAllTwoWay) {
  const auto moves = every_move();
  EXPECT_EQ(moves.size(), 44u);
  for (const OneMove& m : moves) EXPECT_EQ(house(m.to).leads_to[opposite(m.way)], m.from) << m.from;
}

class EveryMove : public MovesTest, public ::testing::WithParamInterface<OneMove> {};

// One step only, also where the move leads into a room that another move the same way leaves from.
TEST_P(EveryMove, LeadsOneStepAndTheReverseLeadsBack) {
  const OneMove& m = GetParam();
  start();
  walk_to(host, m.from);
  sample();
  host.line(word_of(m.way));
  sample();
  host.line(word_of(opposite(m.way)));
  sample();
  play();
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_EQ(room_at(0), m.from);
  EXPECT_EQ(room_at(1), m.to);
  EXPECT_EQ(room_at(2), m.from);
}

INSTANTIATE_TEST_SUITE_P(House, EveryMove, ::testing::ValuesIn(every_move()),
                         [](const auto& p) {
                           return "From" + std::to_string(p.param.from) + word_of(p.param.way);
                         });

TEST_F(MovesTest, ShortestWalkToTheExitTakesNineMoves) {
  start();
  for (const char* way : {"E", "E", "S", "E", "S", "S", "W", "W", "W"}) {
    host.line(way);
    sample();
  }
  const auto result = play();
  std::vector<std::optional<int>> rooms;
  for (std::size_t i = 0; i < turns.size(); ++i) rooms.push_back(room_at(i));
  const std::vector<std::optional<int>> expected = {2, 3, 8, 10, 11, 14, 13, 19, 20};
  EXPECT_EQ(rooms, expected);
  EXPECT_EQ(route(1, 20).size(), 9u) << "no shorter way";
  EXPECT_EQ(result.stopped_in, "sleep") << "arriving in room 20 ends nothing: the next command is read";
  EXPECT_EQ(row(result, 17), "-You may now remove the emblem.-");
  EXPECT_EQ(row(result, 18), ">");
}

TEST_F(MovesTest, SouthFromRoom8LeadsToTheDeadEndItsExitTextLeavesOut) {
  start();
  walk_to(host, 8);
  for (const char* command : {"s", "n", "go south", "north", "SOUTH"}) {
    host.line(command);
    sample();
  }
  play();
  ASSERT_EQ(turns.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(room_at(i), i % 2 == 0 ? 9 : 8) << i;
}

// Each room, every direction it has no way out in: nothing happens but the count of moves.
class NoExit : public MovesTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoExit, LeavesThePlayerWhereTheyAre) {
  const int room = GetParam();
  start();
  walk_to(host, room);
  int tried = 0;
  for (Way way : kWays) {
    if (house(room).leads_to[way] != 0) continue;
    host.line(word_of(way));
    host.line(std::string("go ") + word_of(way));
    host.line(std::string(1, word_of(way)[0]));
    tried += 3;
  }
  host.wait(300);
  const auto result = play();
  EXPECT_EQ(room_shown(result.screen), room) << dump(result);
  EXPECT_EQ(row(result, 14), "Moves: " + std::to_string(route(1, room).size() + static_cast<std::size_t>(tried)));
}

INSTANTIATE_TEST_SUITE_P(House, NoExit, ::testing::Range(1, 21));

struct Typed {
  const char* command;
  int lands_in;  // from room 3
};

class DirectionWords : public MovesTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(DirectionWords, FromRoom3) {
  start();
  walk_to(host, 3);
  host.line(GetParam().command);
  sample();
  play();
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(room_at(0), GetParam().lands_in) << '"' << GetParam().command << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Words, DirectionWords,
    ::testing::Values(Typed{"GO NORTH", 4}, Typed{"NORTH", 4}, Typed{"N", 4}, Typed{"go north", 4},
                      Typed{"  nOrTh ", 4}, Typed{"GO SOUTH", 8}, Typed{"s", 8}, Typed{"go west", 2},
                      Typed{"W", 2}, Typed{"east", 3},  // no east move from room 3
                      Typed{"GO  NORTH", 3}, Typed{"GO N", 3}, Typed{"GO", 3}, Typed{"GONORTH", 3},
                      Typed{"NORTHWEST", 3}, Typed{"NORTH N", 3}, Typed{"NO RTH", 3}));

}  // namespace
}  // namespace gloom_test
