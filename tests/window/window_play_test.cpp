// Playing in the real window: the first turn, typing, the walk to the exit and the endings, the help
// screen's two key presses.
#include <gtest/gtest.h>

#include "game/screen_texts.h"
#include "tests/house_map.h"
#include "tests/window/window_fixture.h"

namespace gloom_test {
namespace {

TEST_F(WindowTest, AKeyStartsRoomOnesTurnWithTheCountdownRunning) {
  wait_for_rows("the introduction", intro_rows());
  game->key("space");
  const DecodedScreen first = wait_for_input(1, 0);
  expect_green_on_black(first);
  // The same turn screen must return with a different row 2; comparing with the first picture
  // proves that time moves without any key.
  game->wait_for("the countdown to move on", [&](const DecodedScreen& s) {
    return is_input_screen(s, turn_rows(1, 0)) && s.row(2) != first.row(2);
  });
}

TEST_F(WindowTest, TypedLettersAreEchoedInUpperCaseAndBackspaceDeletes) {
  start_turns();
  game->type("look ArOund");
  game->wait_for("the echo", [](const DecodedScreen& s) { return s.row_trimmed(17) == "> LOOK AROUND"; });
  // Seven presses remove the six letters of AROUND and the blank before it.
  game->key("BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
  game->wait_for("the echo after Backspace",
                 [](const DecodedScreen& s) { return s.row_trimmed(17) == "> LOOK"; });
}

TEST_F(WindowTest, TheShortestWalkToTheExitThenReturnEmblemWins) {
  start_turns();
  int room = 1;
  int moves = 0;
  for (Way way : route(1, 20)) {
    enter(word_of(way));
    // The house map predicts the next room. Waiting for its screen with the raised move count
    // checks each step and keeps the next command from being typed too early.
    room = house(room).leads_to[way];
    wait_for_input(room, ++moves);
  }
  // Pins the length of the shortest route, so a change to the map shows up here and not as a
  // puzzling ending.
  ASSERT_EQ(moves, 9);
  enter("RETURN EMBLEM");
  const DecodedScreen shown =
      wait_for_rows("the win text with the end prompt", ending_rows(rows_of(game::texts::kWinText)));
  expect_green_on_black(shown);
  game->type("k");
  expect_exit_status_0();
}

TEST_F(WindowTest, RemovingTheEmblemKillsThenOneKeyEnds) {
  start_turns();
  // Typed in lower case, while the winning command above is in capitals: the game takes both.
  enter("remove emblem");
  wait_for_rows("the death text with the end prompt", ending_rows(rows_of(game::texts::kDeathText)));
  game->type("k");
  expect_exit_status_0();
}

TEST_F(WindowTest, QuitShowsTheEndPromptUnderTheTurnScreenThenOneKeyEnds) {
  start_turns();
  enter("Q");
  std::vector<std::string> rows = turn_rows(1, 0);  // the turn in which Q was typed
  // Index 16 is row 17, where turn_rows puts the bare prompt of room 1. The move count stays 0, as
  // the turn screen is not drawn anew after Q.
  rows[16] = "> Q";
  rows.back() = kEndPrompt;
  game->wait_for("the end prompt under the turn screen", [&](const DecodedScreen& s) {
    std::vector<std::string> shown = s.rows();
    shown[1].clear();  // the countdown of the last input frame
    return shown == rows;
  });
  game->type("k");
  expect_exit_status_0();
}

TEST_F(WindowTest, TheHelpScreenTakesTwoNewKeyPresses) {
  start_turns();
  enter("help");
  std::vector<std::string> rows = rows_of(game::texts::kHelpScreen);
  // DecodedScreen::rows() gives 25 rows, and vectors of different lengths are never equal, so the
  // text is padded.
  rows.resize(console::kRows);
  wait_for_rows("the help screen", rows);
  game->type("a");
  // The first key must not close the screen, which a single wait could not show; the condition has
  // to hold for the whole 700 ms.
  game->expect_stays(
      "the help screen after one key", [&](const DecodedScreen& s) { return s.rows() == rows; },
      std::chrono::milliseconds(700));
  game->type("b");
  // The move count of 1 shows that help counts as a command, and the empty prompt that neither key
  // was typed into the next one.
  wait_for_input(1, 1);
}

}  // namespace
}  // namespace gloom_test
