// Reads the text screen back from a picture of the window: each 8x16 cell is matched against the glyphs
// of the font the game draws with, and its two colours against the 16-colour palette.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/page.h"
#include "console/psf_font.h"
#include "tests/window/xwd_image.h"

namespace gloom_test {

struct DecodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ScreenCell {
  char ch = ' ';
  int foreground = -1;  // palette entry; -1 for a blank, whose foreground cannot be seen
  int background = 0;
};

// The 80x25 grid read from one picture.
struct DecodedScreen {
  std::array<ScreenCell, console::kColumns * console::kRows> cells{};

  const ScreenCell& at(int row, int column) const {
    return cells[(row - 1) * console::kColumns + column - 1];
  }
  // All 80 characters of a row, and the row without its trailing blanks; rows count from 1.
  std::string row(int r) const;
  std::string row_trimmed(int r) const;
  // Rows 1 to 25, trimmed.
  std::vector<std::string> rows() const;
  // The screen for failure messages, one line a row.
  std::string dump() const;
};

class ScreenDecoder {
 public:
  // Matches against the printable ASCII glyphs of `font` (8 by 16).
  explicit ScreenDecoder(const console::PsfFont& font);
  // With the font built into the game.
  ScreenDecoder();

  // Throws DecodeError when the picture is not 640x400, or naming the first cell that shows no glyph
  // or a colour outside the palette.
  DecodedScreen decode(const RgbImage& image) const;

 private:
  using Bitmap = std::array<std::uint8_t, 16>;
  std::map<Bitmap, char> char_of_bitmap_;
};

}  // namespace gloom_test
