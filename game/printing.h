// The ways the game prints and waits, shared by all its screens.
#pragma once

#include <span>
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
// A cleared screen with these rows printed as lines from row 1.
void show_rows(console::Console& console, std::span<const std::string_view> rows);
// The rows shown, the keys waiting discarded, then one new key closes the screen.
void message_screen(console::Console& console, std::span<const std::string_view> rows);

}  // namespace game
