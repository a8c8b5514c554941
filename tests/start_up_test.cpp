/*
 * Plays the game with a wait scripted and no key, then checks the words and colours left on the
 * screen.
 */
#include "tests/game_fixture.h"

namespace gloom_test {
namespace {

using console::keys::character;

TEST_F(GameTest, IntroductionIsShownUntilAKey) {
  host.wait(1000);
  const auto result = play();
  // No exit status means that the game had not ended when play returned.
  EXPECT_FALSE(result.exit_status);
  const std::vector<std::string> expected = {
      "",
      "",
      "Well, it's that time of year again. A cold breeze in the air, the",
      "smell that comes with the cold icy hand of winter, and here you are.",
      "A night like this in a world that prays for scares and tricks. You",
      "now at the front of the line entitled -Gloomhallows-.",
      "", "", "", "",
  };
  EXPECT_EQ(rows(result, 1, 10), expected) << dump(result);
  // The text of row 6 is 53 characters long, so index 53 is the first cell after its full stop.
  EXPECT_EQ(result.screen.row_text(6)[53], ' ');
  EXPECT_EQ(result.screen.at(3, 1).foreground, 2);
  EXPECT_EQ(result.screen.at(25, 80).background, 0);
  EXPECT_EQ(result.screen.at(25, 80).foreground, 2) << "the first clear is already green on black";
}

}  // namespace
}  // namespace gloom_test
