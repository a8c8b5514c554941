// The endings: death by removing the emblem, the win in room 20, quit, and the collapse that time spent
// on an information screen brings at the next command input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_fixture.h"
#include "tests/house_map.h"

namespace gloom_test {
namespace {

using console::Page;
using console::keys::character;

constexpr const char* kEndPrompt = "Press any key to continue";

const std::vector<std::string> kDeathRows = {
    "You remove the emblem and find that the floor gives way. You fall to your",
    "death, landing on a pile of bones from those before you...pity!",
    "",
    "Thank you for playing!",
};
const std::vector<std::string> kWinRows = {
    "You awaken in bed. Your head aches and you feel as if you have the flu.",
    "Just what had happened? Where were you? Was it a dream? Or was it darker?",
    "",
    "Thank you for playing!",
};

struct Ending {
  const char* name;
  int room;
  const char* command;
  std::vector<std::string> rows;
};

class Endings : public GameTest, public ::testing::WithParamInterface<Ending> {};

// The typed keys meet the ending's own key wait, so its text and the end prompt come together without
// a further key; exactly one new key then ends the program.
TEST_P(Endings, ShowTheTextWithTheEndPromptThenOneKeyEnds) {
  const Ending& e = GetParam();
  start();
  walk_to(host, e.room);
  host.line(e.command).wait(2000);
  const auto before_key = play();
  EXPECT_FALSE(before_key.exit_status);
  EXPECT_EQ(before_key.stopped_in, "sleep") << "waiting at the end prompt, not at the ending's own wait";
  std::vector<std::string> expected = e.rows;
  expected.resize(24);
  expected.push_back(kEndPrompt);
  EXPECT_EQ(rows(before_key, 1, 25), expected) << dump(before_key);
  for (int c = 1; c <= console::kColumns; ++c) {
    ASSERT_EQ(before_key.screen.at(1, c).foreground, 2);
    ASSERT_EQ(before_key.screen.at(1, c).background, 0);
  }
}

TEST_P(Endings, OneNewKeyEndsWithStatusZero) {
  const Ending& e = GetParam();
  start();
  walk_to(host, e.room);
  host.line(e.command).wait(2000).tap(character('z')).wait(500);
  const auto result = play();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(row(result, 1), e.rows[0]) << "the text stays until the key";
}

INSTANTIATE_TEST_SUITE_P(
    House, Endings,
    ::testing::Values(Ending{"DeathInRoom1", 1, "remove emblem", kDeathRows},
                      Ending{"DeathInRoom8", 8, "REMOVE EMBLEM", kDeathRows},
                      Ending{"DeathInRoom20", 20, "  Remove Emblem ", kDeathRows},
                      Ending{"WinInRoom20", 20, "return emblem", kWinRows}),
    [](const auto& p) { return std::string(p.param.name); });

class Quit : public GameTest, public ::testing::WithParamInterface<const char*> {};

// Quit leaves the turn screen as it stood, the typed command included, above the end prompt.
TEST_P(Quit, EndsAtOnceUnderTheTurnScreen) {
  start().line("east").line(GetParam()).wait(2000);
  Page at_prompt;
  host.at_this_point(sample_into(at_prompt)).tap(character('\r')).wait(500);
  const auto result = play();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(at_prompt.row_trimmed(25), kEndPrompt);
  EXPECT_EQ(room_shown(at_prompt), 2);
  EXPECT_EQ(at_prompt.row_trimmed(3), std::string(32, ' ') + "Gloomhallows");
  EXPECT_EQ(at_prompt.row_trimmed(18), "> " + console::uppercase_string(GetParam()));
  for (int r = 19; r <= 24; ++r) EXPECT_EQ(at_prompt.row_trimmed(r), "") << r;
}

INSTANTIATE_TEST_SUITE_P(Words, Quit, ::testing::Values("end", "quit", "exit", "q", "Q"));

struct Screen {
  const char* command;
  int keys_to_close;
};

class CollapseAfterScreen : public GameTest, public ::testing::WithParamInterface<Screen> {};

// The clock runs on while a screen waits for its key; the screen stays, and the house collapses in the
// first frame of the next command input.
TEST_P(CollapseAfterScreen, ComesAtTheNextCommandInput) {
  start().line(GetParam().command).wait(601 * 1000);
  Page on_screen;
  host.at_this_point(sample_into(on_screen));
  for (int k = 0; k < GetParam().keys_to_close; ++k) host.tap(character('k'));
  host.wait(500);
  const auto result = play();
  EXPECT_NE(on_screen.row_trimmed(1), "") << "the screen is still up";
  EXPECT_EQ(on_screen.row_trimmed(25), "");
  EXPECT_EQ(row(result, 1), "The floor begin's to shack violently and before you know it. The house") << dump(result);
  EXPECT_EQ(row(result, 2), "falls upon you. Nothing is left but rubble.");
  EXPECT_EQ(row(result, 25), kEndPrompt);
  EXPECT_FALSE(result.exit_status) << "waits at the end prompt";
}

INSTANTIATE_TEST_SUITE_P(Screens, CollapseAfterScreen,
                         ::testing::Values(Screen{"look", 1}, Screen{"inventory", 1}, Screen{"help", 2},
                                           Screen{"examine ticket", 1}, Screen{"examine emblem", 1}));

}  // namespace
}  // namespace gloom_test
