/*
 * Builds the screens a player should see as lists of 25 trimmed rows and compares them with what
 * is decoded from the window. The expected rows come from the game's own texts and the house map;
 * the countdown in row 2 changes constantly, so it is checked by its form and then blanked before
 * the comparison. The fixture starts a server and then a game on it for each test, and its wait
 * functions hand these comparisons to the game window as conditions. Input is sent without waiting
 * for its effect, so a test should wait for the resulting screen before it goes on.
 */
#include "tests/window/window_fixture.h"

#include <algorithm>
#include <span>

#include "game/screen_texts.h"
#include "game/world.h"
#include "tests/house_map.h"

namespace gloom_test {

namespace {

// Missing rows become empty strings, as an empty screen row reads once trimmed; rows past 25 would
// be cut off.
std::vector<std::string> padded_to_25(std::vector<std::string> rows) {
  rows.resize(console::kRows);
  return rows;
}

std::string with_indent(const game::texts::TitleRow& row) {
  return std::string(row.indent, ' ') + std::string(row.text);
}

}  // namespace

std::vector<std::string> rows_of(std::span<const std::string_view> lines) {
  std::vector<std::string> rows;
  // For a line of blanks the search gives npos, and npos + 1 wraps to 0, which leaves an empty
  // row.
  for (std::string_view line : lines) rows.emplace_back(line.substr(0, line.find_last_not_of(' ') + 1));
  return rows;
}

std::vector<std::string> intro_rows() { return padded_to_25(rows_of(game::world::intro_text)); }

std::vector<std::string> turn_rows(int room, int moves) {
  const RoomFacts& facts = house(room);
  const auto has = [&](const char* word) { return facts.exits.find(word) != std::string::npos; };
  const std::string compass_column(38, ' ');
  // These 15 rows are fixed in number, so the room's lines start at row 16. Room 1 has one line,
  // which puts its prompt in row 17, where the tests look for the echo.
  std::vector<std::string> rows = {
      "",
      "",
      "                                Gloomhallows",
      "                                 Written by",
      with_indent(game::texts::kTitleBlock[2]),
      with_indent(game::texts::kTitleBlock[3]),
      "",
      has("NORTH") ? compass_column + "N" : "",
      std::string("*---------------------------------* ") + (has("WEST") ? "W" : " ") + " + " +
          (has("EAST") ? "E" : " ") + " *------------------------------------*",
      has("SOUTH") ? compass_column + "S" : "",
      "",
      "If you are stuck just type HELP.",
      "",
      "Moves: " + std::to_string(moves),
      "",
  };
  for (const std::string& line : facts.lines) rows.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  rows.push_back(">");
  return padded_to_25(rows);
}

std::vector<std::string> ending_rows(const std::vector<std::string>& text) {
  std::vector<std::string> rows = padded_to_25(text);
  // Padding has to come first: only then is the last element row 25 and not the last line of the
  // text.
  rows.back() = kEndPrompt;
  return rows;
}

// Needs the untrimmed row of 80 characters, as positions are counted from 0 in the full row:
// column 33 is index 32.
bool shows_countdown(const std::string& row2) {
  const auto digits = [&](std::size_t from, std::size_t to) {  // [from, to) all digits
    return std::all_of(row2.begin() + static_cast<long>(from), row2.begin() + static_cast<long>(to),
                       [](char ch) { return ch >= '0' && ch <= '9'; });
  };
  if (row2.size() != console::kColumns || row2.find_first_not_of(' ') < 32) return false;
  const std::string minutes = row2.substr(32, 3);  // columns 33 to 35
  // Accepts " 10" or a single digit after two blanks, so "  9:" passes, while " 11:" and "09" do
  // not.
  if (!(minutes == " 10" || (minutes.starts_with("  ") && digits(34, 35))) || row2[35] != ':') return false;
  // The seconds from column 37: two digits with up to three decimals; in the moments around a whole
  // second, one digit alone or the decimals alone.
  const std::size_t end = std::min(row2.find(' ', 36), row2.size());
  const std::string seconds = row2.substr(36, end - 36);
  if (row2.find_first_not_of(' ', end) != std::string::npos) return false;
  const std::size_t point = seconds.find('.');
  const std::size_t whole = point == std::string::npos ? seconds.size() : point;
  const std::size_t decimals = point == std::string::npos ? 0 : seconds.size() - point - 1;
  if (point != std::string::npos && (decimals < 1 || decimals > 3 || !digits(36 + point + 1, end)))
    return false;
  // "07.25" has two whole digits and passes, as do "7" and ".5"; "7.5" fails, and so does an empty
  // field, which has neither digits nor a point.
  return digits(36, 36 + whole) && (whole == 2 || (whole == 1 && point == std::string::npos) ||
                                    (whole == 0 && point != std::string::npos));
}

bool is_input_screen(const DecodedScreen& screen, const std::vector<std::string>& rows) {
  std::vector<std::string> shown = screen.rows();
  if (!shows_countdown(screen.row(2))) return false;
  // The expected rows leave row 2 empty, so the countdown just checked is cleared here too.
  shown[1].clear();
  return shown == rows;
}

void expect_green_on_black(const DecodedScreen& screen) {
  for (int r = 1; r <= console::kRows; ++r) {
    for (int c = 1; c <= console::kColumns; ++c) {
      const ScreenCell& cell = screen.at(r, c);
      ASSERT_EQ(cell.background, 0) << "row " << r << ", column " << c;
      // A blank reads as foreground -1, so only its background can be checked.
      if (cell.ch != ' ') {
        ASSERT_EQ(cell.foreground, 2) << "row " << r << ", column " << c;
      }
    }
  }
}

void WindowTest::SetUp() {
  server = std::make_unique<XServer>();
  game = std::make_unique<GameWindow>(*server);
}

void WindowTest::TearDown() {
  // The pointer is null when SetUp threw before the game was made.
  if (game) {
    game->wait_for_exit(std::chrono::milliseconds(0));
    EXPECT_EQ(sanitizer_report(game->error_output()), "");
  }
  // The game was started on the server, so it goes first.
  game.reset();
  server.reset();
}

void WindowTest::start_turns() {
  wait_for_rows("the introduction", intro_rows());
  game->key("space");
  wait_for_input(1, 0);
}

void WindowTest::enter(const std::string& command) {
  game->type(command);
  game->key("Return");
}

DecodedScreen WindowTest::wait_for_input(int room, int moves) {
  const std::vector<std::string> rows = turn_rows(room, moves);
  return game->wait_for("room " + std::to_string(room) + "'s turn screen after " + std::to_string(moves) +
                            " commands, taking a command",
                        [&](const DecodedScreen& s) { return is_input_screen(s, rows); });
}

// Compares row 2 as well, so a turn screen with its countdown never matches here; use
// wait_for_input for that.
DecodedScreen WindowTest::wait_for_rows(const std::string& what, const std::vector<std::string>& rows) {
  return game->wait_for(what, [&](const DecodedScreen& s) { return s.rows() == rows; });
}

void WindowTest::expect_exit_status_0() {
  const auto status = game->wait_for_exit();
  // Leaves the function before the empty status could be dereferenced below.
  ASSERT_TRUE(status) << "the game still runs";
  EXPECT_EQ(*status, 0) << game->error_output();
}

}  // namespace gloom_test
