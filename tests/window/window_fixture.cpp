#include "tests/window/window_fixture.h"

#include <regex>
#include <span>

#include "game/screen_texts.h"
#include "game/world.h"
#include "tests/house_map.h"

namespace gloom_test {

namespace {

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
  for (std::string_view line : lines) rows.emplace_back(line.substr(0, line.find_last_not_of(' ') + 1));
  return rows;
}

std::vector<std::string> intro_rows() { return padded_to_25(rows_of(game::world::intro_text)); }

std::vector<std::string> turn_rows(int room, int moves) {
  const RoomFacts& facts = house(room);
  const auto has = [&](const char* word) { return facts.exits.find(word) != std::string::npos; };
  const std::string compass_column(38, ' ');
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
  rows.back() = kEndPrompt;
  return rows;
}

bool shows_countdown(const std::string& row2) {
  static const std::regex form(R"(^ {32}( {2}[0-9]| 10):([0-9]{2}(\.[0-9]{1,3})?|[0-9]|\.[0-9]{1,3}) *$)");
  return std::regex_match(row2, form);
}

bool is_input_screen(const DecodedScreen& screen, const std::vector<std::string>& rows) {
  std::vector<std::string> shown = screen.rows();
  if (!shows_countdown(screen.row(2))) return false;
  shown[1].clear();
  return shown == rows;
}

void expect_green_on_black(const DecodedScreen& screen) {
  for (int r = 1; r <= console::kRows; ++r) {
    for (int c = 1; c <= console::kColumns; ++c) {
      const ScreenCell& cell = screen.at(r, c);
      ASSERT_EQ(cell.background, 0) << "row " << r << ", column " << c;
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
  if (game) {
    game->wait_for_exit(std::chrono::milliseconds(0));
    EXPECT_EQ(sanitizer_report(game->error_output()), "");
  }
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

DecodedScreen WindowTest::wait_for_rows(const std::string& what, const std::vector<std::string>& rows) {
  return game->wait_for(what, [&](const DecodedScreen& s) { return s.rows() == rows; });
}

void WindowTest::expect_exit_status_0() {
  const auto status = game->wait_for_exit();
  ASSERT_TRUE(status) << "the game still runs";
  EXPECT_EQ(*status, 0) << game->error_output();
}

}  // namespace gloom_test
