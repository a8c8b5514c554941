// The command input: echo, editing keys, the drain of earlier keys, long commands, floods and the
// collapse when the time runs out.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "console/scripted_host.h"
#include "game/game.h"
#include "tests/game_fixture.h"

namespace gloom_test {
namespace {

using namespace console;

// A screen with a marker on each of rows 1 to 24, the prompt on `prompt_row`, then one command input.
struct Input {
  int prompt_row = 17;
  double seconds_left = 600;
  std::optional<std::string> returned;
  RunResult result;

  void run(ScriptedHost& host) {
    result = host.run([&](Console& console) {
      console.set_colour(2, 0);
      console.clear_screen();
      for (int r = 1; r < prompt_row; ++r) {
        console.locate_cursor(r, 1);
        console.print_string("ROW" + std::to_string(r), false);
      }
      console.locate_cursor(prompt_row, 1);
      console.print_string("> ", false);
      const double deadline = console.get_seconds_since_midnight(0.001) + seconds_left;
      returned = game::read_command(console, deadline);
    });
  }
  std::string row(int r) const { return result.screen.row_trimmed(r); }
};

TEST(CommandInput, ReturnsTheTypedTextInUpperCaseOnEnter) {
  struct Case {
    const char* typed;
    const char* returned;
  };
  const Case cases[] = {
      {"nOrTh\n", "NORTH"},
      {"\n", ""},
      {"\bn\n", "N"},                          // Backspace on the empty text leaves it empty
      {"nort\bth\n", "NORTH"},                 // Backspace then a letter replaces the last one
      {"  north \n", "  NORTH "},              // blanks as typed; the chain's normalising trims them
      {"go  north\n", "GO  NORTH"},            // blanks inside stay
      {"l1o.o,k!\t\x1b\n", "LOOK"},            // digits, punctuation, Tab and Esc change nothing
      {"\b\b\b\n", ""},
  };
  for (const Case& c : cases) {
    ScriptedHost host;
    host.wait(100).type(c.typed);
    Input input;
    input.run(host);
    ASSERT_TRUE(input.returned) << c.typed << " stopped in " << input.result.stopped_in;
    EXPECT_EQ(*input.returned, c.returned) << c.typed;
    EXPECT_EQ(input.row(17), trim_trailing_spaces("> " + std::string(c.returned)))
        << "the last frame shows the whole text";
  }
}

TEST(CommandInput, ExtendedKeysModifiersAndReleasesChangeNothing) {
  ScriptedHost host;
  host.wait(100).tap(keys::extended(keys::kScanLeft)).tap(keys::extended(keys::kScanF1));
  host.tap(keys::modifier(keys::kLeftShift)).tap(keys::character('N')).tap(keys::extended(keys::kScanDelete));
  host.type("\n");
  Input input;
  input.run(host);
  ASSERT_TRUE(input.returned);
  EXPECT_EQ(*input.returned, "N");
}

TEST(CommandInput, KeysFromBeforeTheInputAreDrained) {
  ScriptedHost host;
  host.press(keys::character('x')).press(keys::character('y')).press(keys::character('\r'));
  host.wait(100).type("s\n");
  Input input;
  input.run(host);
  ASSERT_TRUE(input.returned);
  EXPECT_EQ(*input.returned, "S");
}

TEST(CommandInput, ACharacterShowsOneFrameAfterItIsTaken) {
  // The echo before the key is taken, the key in that frame, the echo in the next one.
  ScriptedHost host;
  host.wait(100).press(keys::character('w'));
  host.wait(20);  // within the frame that takes the key
  Input input;
  input.run(host);
  EXPECT_EQ(input.row(17), ">") << "taken, not yet shown";

  ScriptedHost later;
  later.wait(100).press(keys::character('w')).wait(60);
  Input shown;
  shown.run(later);
  EXPECT_EQ(shown.row(17), "> W");
}

TEST(CommandInput, CountdownStandsOnRow2FromColumn32) {
  ScriptedHost host;
  host.wait(38.9).type("n");
  Input input;
  input.run(host);
  // The last frame shown is drawn at 100 ms: 599.9 seconds left.
  EXPECT_EQ(input.result.screen.row_text(2).substr(31, 11), "   9:59.9  ");
  EXPECT_EQ(input.row(2).substr(0, 4), "ROW2") << "the rest of the row stays as the snapshot has it";
  EXPECT_EQ(input.result.screen.at(2, 35).foreground, 2);
}

TEST(CommandInput, FirstFrameShowsTenMinutes) {
  ScriptedHost host;
  Input input;
  input.run(host);  // no keys: the run stops at the first wait after the first frame
  EXPECT_EQ(input.result.screen.row_text(2).substr(31, 8), "  10:00 ");
}

struct LongCase {
  int prompt_row;
  int length;
  int echo_row;    // where the echo begins
  int last_row;    // where its last character stands in the shown frame
  int last_column;
  int scrolled;    // rows the frame scrolled
};

class LongCommand : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongCommand, WrapsAndScrollsWithinTheFrameOnly) {
  const LongCase& c = GetParam();
  std::string text;
  for (int i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
  ScriptedHost host;
  host.wait(100).type(text).type("\n");
  Input input;
  input.prompt_row = c.prompt_row;
  input.run(host);
  ASSERT_TRUE(input.returned);
  EXPECT_EQ(input.returned->size(), static_cast<std::size_t>(c.length));

  const Page& shown = input.result.screen;
  const int prompt_row = c.prompt_row - c.scrolled;
  EXPECT_EQ(shown.row_trimmed(prompt_row), c.echo_row == c.prompt_row ? "> " + uppercase_string(text).substr(0, 78) : ">");
  EXPECT_EQ(shown.at(c.last_row, c.last_column).ch, uppercase_string(text).back());
  // Each frame starts from the snapshot, so the shown frame has scrolled once at most.
  EXPECT_EQ(shown.row_trimmed(1).substr(0, 4), "ROW" + std::to_string(1 + c.scrolled));
  EXPECT_EQ(shown.row_text(2).substr(0, 4).substr(0, 3), "ROW");
  EXPECT_EQ(shown.row_text(2)[35], ':') << "the countdown is drawn on row 2 of the scrolled screen";
}

INSTANTIATE_TEST_SUITE_P(Echo, LongCommand,
                         ::testing::Values(LongCase{17, 78, 17, 17, 80, 0},   // fits after the prompt
                                           LongCase{17, 79, 18, 18, 79, 0},   // moves whole to the next row
                                           LongCase{19, 320, 20, 23, 80, 0},  // ends held on row 23
                                           LongCase{19, 321, 20, 23, 1, 1},   // the line end scrolls once
                                           LongCase{19, 400, 20, 23, 80, 1}));

TEST(CommandInput, AFloodOfKeysKeepsTheNewestAndNeverStalls) {
  ScriptedHost host;
  host.wait(100).at_this_point([](Console& console) {
    for (int i = 0; i < 100000; ++i) console.keys().press(keys::character('x'));
    console.keys().press(keys::character('\r'));
  });
  host.wait(400 * 1000);  // one event a frame: 8191 frames
  Input input;
  input.run(host);
  ASSERT_TRUE(input.returned) << input.result.stopped_in;
  EXPECT_EQ(input.returned->size(), static_cast<std::size_t>(KeyStores::kEventSlots - 2))
      << "the queue held its newest 8191 events: 8190 letters and the Enter";
}

class CollapseTest : public GameTest {};

// Page 0 at a moment of the script.
std::function<void(Console&)> sample_into(Page& page) {
  return [&page](Console& console) { page = console.visible_page(); };
}

TEST_F(CollapseTest, TimeRunningOutDuringInputCollapsesTheHouse) {
  // The introduction key comes at 500 ms, so the deadline is 600.5 s.
  Page before, after;
  start().wait(100).type("nort");
  host.wait(600450 - host.script_time_ms()).at_this_point(sample_into(before));
  host.wait(100).at_this_point(sample_into(after)).wait(1000);
  auto result = play();
  EXPECT_EQ(before.row_trimmed(17), "> NORT");
  EXPECT_EQ(before.row_text(2).substr(31, 7), "   0:00");
  EXPECT_EQ(after, result.screen);
  EXPECT_EQ(row(result, 1), "The floor begin's to shack violently and before you know it. The house");
  EXPECT_EQ(row(result, 2), "falls upon you. Nothing is left but rubble.");
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(row(result, r), "") << r;
  EXPECT_EQ(row(result, 25), "Press any key to continue");
  EXPECT_FALSE(result.exit_status) << "waits for a key";
}

TEST_F(CollapseTest, OneKeyAtTheEndPromptEndsWithStatusZero) {
  start().wait(601 * 1000).tap(keys::character('z'));
  auto result = play();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(row(result, 1).substr(0, 9), "The floor");
}

TEST_F(CollapseTest, TimeAtTheIntroductionDoesNotCount) {
  host.wait(700 * 1000).tap(keys::character(' ')).wait(1000);
  auto result = play();
  EXPECT_EQ(result.screen.row_text(2).substr(31, 5), "   9:") << dump(result);
}

TEST_F(CollapseTest, AKeyTypedBeforeTheIntroductionWaitCounts) {
  host.press(keys::character('k')).wait(2000);
  auto result = play();
  EXPECT_EQ(result.stopped_in, "sleep") << "the game is at its first command input";
  EXPECT_EQ(result.screen.row_text(2).substr(31, 6), "   9:5") << dump(result);
}

TEST_F(CollapseTest, ALoneShiftDoesNotEndTheIntroduction) {
  host.wait(100).tap(console::keys::modifier(console::keys::kLeftShift)).wait(1000);
  auto result = play();
  EXPECT_EQ(result.stopped_in, "key wait");
  EXPECT_EQ(row(result, 3).substr(0, 10), "Well, it's");
}

TEST(Midnight, CountdownRunsOnAcrossMidnightAndCollapsesOnTime) {
  ScriptedHost host(86400.0 - 300.0);  // five minutes before midnight
  host.wait(100).tap(keys::character(' ')).wait(400 * 1000);
  RunResult at_prompt = host.run([](Console& c) { game::run_game(c); });
  EXPECT_EQ(at_prompt.screen.row_text(2).substr(31, 5), "   3:") << "not a day's worth of minutes";

  // The deadline is 600.1 s into the run, 5 minutes after midnight.
  ScriptedHost later(86400.0 - 300.0);
  Page before, after;
  later.wait(100).tap(keys::character(' '));
  later.wait(600050 - later.script_time_ms()).at_this_point(sample_into(before));
  later.wait(100).at_this_point(sample_into(after));
  later.run([](Console& c) { game::run_game(c); });
  EXPECT_EQ(before.row_text(2).substr(31, 7), "   0:00");
  EXPECT_EQ(after.row_trimmed(2), "falls upon you. Nothing is left but rubble.");
}

}  // namespace
}  // namespace gloom_test
