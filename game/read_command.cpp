/*
 * Runs the timed command prompt and hands the finished command to the command chain. Each frame
 * restores the saved screen, draws the text typed so far, applies at most one key event and draws
 * the countdown. The loop ends with Enter, which returns the text, or with the time running out,
 * which ends the program.
 */
#include <string>

#include "game/countdown.h"
#include "game/game.h"
#include "game/printing.h"
#include "game/world.h"

namespace game {

namespace {

constexpr int kFramesPerSecond = 30;
constexpr int kCountdownRow = 2;
constexpr int kCountdownColumn = 32;

std::string edit_by_key(const std::string& typed_text, int key_code) {
  using namespace console;
  if (key_code == keys::kBackspace) {
    return take_left_chars(typed_text, static_cast<int>(typed_text.size()) - 1);
  }
  const bool letter = (key_code >= 'A' && key_code <= 'Z') || (key_code >= 'a' && key_code <= 'z');
  // Other keys, digits and punctuation included, leave the text as it was.
  if (letter || key_code == keys::kSpace) {
    return uppercase_string(concat_strings(typed_text, make_char_string(key_code)));
  }
  return typed_text;
}

[[noreturn]] void collapse_ending(console::Console& console) {
  console.clear_screen();
  for (std::string_view line : world::kCollapseText) print_line(console, line);
  console.display_screen_now();
  console.end_program();
}

// Throws away every key event and character that waits from before the input began.
void drain_keys(console::Console& console) {
  for (;;) {
    const int key_code = console.read_key_event();
    console.read_key_char();
    const bool no_char = console.read_key_char().empty();
    // A pass takes one key event and up to two characters, so it repeats until both sources are
    // empty.
    if (key_code == 0 && no_char) return;
  }
}

}  // namespace

std::string read_command(console::Console& console, double deadline) {
  const int input_column = console.get_cursor_column();
  const int input_row = console.get_cursor_row();
  // Page 1 keeps the screen with the prompt but no typed text; copying it back wipes the last
  // frame's text, so nothing remains after a Backspace.
  console.copy_page(0, 1);
  drain_keys(console);

  std::string typed_text;
  for (;;) {
    console.limit_frame_rate(kFramesPerSecond);
    console.copy_page(1, 0);
    console.locate_cursor(input_row, input_column);
    // Drawn before this frame's key is read, so a new letter shows up one frame later.
    print_line(console, typed_text);

    const int key_code = console.read_key_event();
    typed_text = edit_by_key(typed_text, key_code);

    const long double time_left = time_left_until(deadline, console.get_seconds_since_midnight(0.001));
    const float minutes_left = whole_minutes(time_left);
    const float seconds_left = seconds_after_minutes(time_left, minutes_left);
    console.locate_cursor(kCountdownRow, kCountdownColumn);
    console.print_string(minutes_text(minutes_left), false);
    print_line(console, seconds_text(seconds_left));

    // Tested before Enter, so a command finished in the frame where time runs out is not carried
    // out.
    if (time_left <= 0) collapse_ending(console);
    console.display_screen_now();
    if (key_code == console::keys::kEnter) break;
  }
  console.enable_auto_display();
  return typed_text;
}

void handle_command(Game& game) {
  using namespace console;
  print_text(game.console, world::command_prompt);
  game.player_command = read_command(game.console, game.deadline);
  // The chain compares whole strings, so " look " must become "LOOK" first; blanks alone become
  // empty and match nothing.
  game.player_command = trim_leading_spaces(trim_trailing_spaces(uppercase_string(game.player_command)));
  run_command_chain(game);
}

}  // namespace game
