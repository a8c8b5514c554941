/*
 * Builds the game's shared printing and waiting steps from single console calls, the larger steps
 * calling the smaller ones.
 */
#include "game/printing.h"

namespace game {

void print_line(console::Console& console, std::string_view text) {
  print_text(console, text);
  line_end(console);
}

void print_text(console::Console& console, std::string_view text) {
  console.check_print_fit(text);
  console.print_string(text, false);
}

void line_end(console::Console& console) { console.print_string("", true); }

void flush_keys(console::Console& console) {
  while (!console.read_key_char().empty()) {
  }
}

void wait_for_key(console::Console& console) {
  // An empty result means no character was waiting; one typed earlier ends the wait at once.
  while (console.read_key_char().empty()) {
  }
}

void show_rows(console::Console& console, std::span<const std::string_view> rows) {
  console.clear_screen();
  for (std::string_view row : rows) print_line(console, row);
}

void message_screen(console::Console& console, std::span<const std::string_view> rows) {
  show_rows(console, rows);
  // Without this flush, a character left over from typing the command would close the screen
  // immediately.
  flush_keys(console);
  wait_for_key(console);
}

}  // namespace game
