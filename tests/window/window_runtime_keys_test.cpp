// What the runtime does of its own in the real window: closing it, Ctrl+Break, Alt+Enter and Pause.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/window/window_fixture.h"

namespace gloom_test {
namespace {

struct Ending {
  const char* name;
  std::function<void(GameWindow&)> act;
  friend void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }
};

class EndsAtOnce : public WindowTest, public ::testing::WithParamInterface<Ending> {};

// In the middle of a command: the program ends with status 0 without its end prompt, which would wait
// for a key that never comes.
TEST_P(EndsAtOnce, DuringCommandInputWithStatus0AndNoPrompt) {
  start_turns();
  game->type("nor");
  game->wait_for("the echo", [](const DecodedScreen& s) { return s.row_trimmed(17) == "> NOR"; });
  const auto asked = std::chrono::steady_clock::now();
  GetParam().act(*game);
  const auto status = game->wait_for_exit();
  ASSERT_TRUE(status) << "the game still runs";
  EXPECT_EQ(*status, 0) << game->error_output();
  RecordProperty("ms_to_exit", std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - asked)
                                                  .count()));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndsAtOnce,
                         ::testing::Values(Ending{"ClosingTheWindow",
                                                  [](GameWindow& g) { g.request_close(); }},
                                           Ending{"CtrlBreak", [](GameWindow& g) { g.key("ctrl+Break"); }}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(WindowTest, AltEnterLeavesTheGamePlayable) {
  start_turns();
  game->key("alt+Return");
  enter("look");
  wait_for_rows("the look screen", [] {
    std::vector<std::string> rows = {"EAST", "", "PRESS ANY KEY..."};
    rows.resize(console::kRows);
    return rows;
  }());
  game->type("x");
  wait_for_input(1, 1);
}

TEST_F(WindowTest, PauseSuspendsUntilTheNextKeyPressWhichIsNotTyped) {
  start_turns();
  game->type("no");
  game->wait_for("the echo", [](const DecodedScreen& s) { return s.row_trimmed(17) == "> NO"; });
  game->key("Pause");
  // Suspended, the game shows no more frames: the countdown stands still.
  std::string countdown;
  auto still_since = std::chrono::steady_clock::now();
  game->wait_for("the countdown to stand still for a second", [&](const DecodedScreen& s) {
    const auto now = std::chrono::steady_clock::now();
    if (s.row(2) != countdown) {
      countdown = s.row(2);
      still_since = now;
    }
    return now - still_since >= std::chrono::seconds(1);
  });
  game->type("x");  // resumes, and goes into neither key store
  game->wait_for("the countdown to run again", [&](const DecodedScreen& s) { return s.row(2) != countdown; });
  game->type("rth");
  game->wait_for("the echo", [](const DecodedScreen& s) { return s.row_trimmed(17) == "> NORTH"; });
}

}  // namespace
}  // namespace gloom_test
