// A fresh X server and a freshly started game for every test, and the screens a player expects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/window/game_window.h"
#include "tests/window/x_server.h"

namespace gloom_test {

inline constexpr const char* kEndPrompt = "Press any key to continue";

// The game's own texts are checked letter by letter by the headless tests; here they are what the window
// must show.

// Lines as screen rows, without trailing blanks.
std::vector<std::string> rows_of(std::span<const std::string_view> lines);
// Whole screens, rows 1 to 25 without trailing blanks.
std::vector<std::string> intro_rows();
// The turn screen of `room` after `moves` commands, with the prompt and nothing typed; row 2 is left
// empty here (it holds the countdown while a command is typed).
std::vector<std::string> turn_rows(int room, int moves);
// Rows 1 to 4 of an ending, row 25 the end prompt, the rest empty.
std::vector<std::string> ending_rows(const std::vector<std::string>& text);

// Row 2 while a command is typed: the minutes right-aligned in columns 33 to 35, a colon in column 36,
// the seconds from column 37.
bool shows_countdown(const std::string& row2);
// The screen is `rows`, except row 2, which shows the countdown.
bool is_input_screen(const DecodedScreen& screen, const std::vector<std::string>& rows);
// Every cell is black, every character on it green.
void expect_green_on_black(const DecodedScreen& screen);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The introduction, then one key: the first turn waits for a command.
  void start_turns();
  // Types a command and Enter.
  void enter(const std::string& command);
  // Waits until the turn screen of `room` after `moves` commands takes a command.
  DecodedScreen wait_for_input(int room, int moves);
  // Waits until the screen is exactly `rows`.
  DecodedScreen wait_for_rows(const std::string& what, const std::vector<std::string>& rows);
  // Waits for the game to end by itself and expects status 0.
  void expect_exit_status_0();

  std::unique_ptr<XServer> server;
  std::unique_ptr<GameWindow> game;
};

}  // namespace gloom_test
