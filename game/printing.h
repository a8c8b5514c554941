// The ways the game prints and waits, shared by all its screens.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"

namespace game {

// The text as a line: moved to a new line first when it does not fit, then the line ended.
void print_line(console::Console& console, std::string_view text);
// The same without ending the line.
void print_text(console::Console& console, std::string_view text);
// A bare line end.
void line_end(console::Console& console);

// Discards every character waiting in the character key buffer.
void flush_keys(console::Console& console);
// Waits for a key that yields a character or an extended key, and discards it.
void wait_for_key(console::Console& console);
// A cleared screen with these rows from row 1, then a new key closes it.
void message_screen(console::Console& console, std::initializer_list<std::string_view> rows);

}  // namespace game
