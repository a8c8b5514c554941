/*
 * Plays the scripted keys against the real game and turns the screen it leaves into rows or framed
 * text for assertions.
 */
#include "tests/game_fixture.h"

namespace gloom_test {

console::RunResult GameTest::play() {
  return host.run([](console::Console& c) { game::run_game(c); });
}

std::vector<std::string> GameTest::rows(const console::RunResult& result, int first, int last) {
  std::vector<std::string> out;
  for (int r = first; r <= last; ++r) out.push_back(row(result, r));
  return out;
}

std::string GameTest::dump(const console::RunResult& result) {
  std::string text;
  for (int r = 1; r <= console::kRows; ++r) {
    if (r < 10) text += ' ';
    text.append(std::to_string(r)).append(1, '|').append(result.screen.row_text(r)).append("|\n");
  }
  return text;
}

// The returned action keeps a reference, so `page` must outlive the run that calls it.
std::function<void(console::Console&)> GameTest::sample_into(console::Page& page) {
  return [&page](console::Console& console) { page = console.visible_page(); };
}

}  // namespace gloom_test
