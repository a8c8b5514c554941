// The start of the program in a real window: the introduction, what leaves it, and no display at all.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/window/window_fixture.h"

namespace gloom_test {
namespace {

TEST_F(WindowTest, ShowsTheIntroductionExactly) {
  // All 25 rows must match, row 2 included, as no countdown runs yet.
  const DecodedScreen shown = wait_for_rows("the introduction", intro_rows());
  expect_green_on_black(shown);
}

TEST_F(WindowTest, ALoneShiftAtTheIntroductionStartsNothingALetterDoes) {
  wait_for_rows("the introduction", intro_rows());
  game->key("shift");
  game->expect_stays(
      "the introduction after a lone Shift", [](const DecodedScreen& s) { return s.rows() == intro_rows(); },
      std::chrono::milliseconds(700));
  // Proves that the introduction was still waiting for a key after the Shift. The screen expected
  // next has an empty prompt, so the letter is used up and not typed as a command.
  game->type("x");
  wait_for_input(1, 0);
}

struct NoDisplay {
  const char* name;
  std::string display;  // "" leaves DISPLAY unset
  friend void PrintTo(const NoDisplay& p, std::ostream* out) { *out << p.name; }
};

// Does not build on WindowTest, whose SetUp would start a server and a game.
class WithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(WithoutADisplay, SaysSoOnStandardErrorAndEndsWithStatus1) {
  const NoDisplay& p = GetParam();
  // A bare "DISPLAY" removes the variable, while "DISPLAY=:N" sets it; the two cases differ only
  // in this entry.
  const CommandResult result =
      run_command({game_binary()}, {p.display.empty() ? "DISPLAY" : "DISPLAY=" + p.display}, kPatience);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.error_output.find("display"), std::string::npos) << result.error_output;
  EXPECT_EQ(sanitizer_report(result.error_output), "");
}

// The search for an unused number starts at 420, well above the 70 to 169 where XServer starts its
// own, so servers of tests running alongside are unlikely to take it.
INSTANTIATE_TEST_SUITE_P(Cases, WithoutADisplay,
                         ::testing::Values(NoDisplay{"Unset", ""},
                                           NoDisplay{"NoServerThere",
                                                     display_name(free_display_number(420))}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace gloom_test
