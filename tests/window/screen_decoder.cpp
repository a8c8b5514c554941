/*
 * Turns a picture of the game's window back into characters and colours. The constructor builds a
 * table from glyph bitmaps to characters; decode reduces each cell to palette entries, forms a
 * bitmap for each possible foreground and looks it up there. Matching is exact, and a cell that
 * cannot be read throws DecodeError with its position. Rows and columns count from 1, while the
 * stored cells count from 0.
 */
#include "tests/window/screen_decoder.h"

#include <algorithm>
#include <cstring>

#include "console/embedded_font.h"
#include "console/frame.h"

namespace gloom_test {

namespace {

int palette_entry(const std::uint8_t* rgb) {
  // Only an exact match counts, with no nearest colour; -1 tells decode that the colour is
  // foreign.
  for (int entry = 0; entry < 16; ++entry) {
    const console::Rgb& colour = console::kPalette[entry];
    if (colour.red == rgb[0] && colour.green == rgb[1] && colour.blue == rgb[2]) return entry;
  }
  return -1;
}

std::string position(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

}  // namespace

std::string DecodedScreen::row(int r) const {
  std::string text(console::kColumns, ' ');
  for (int c = 1; c <= console::kColumns; ++c) text[c - 1] = at(r, c).ch;
  return text;
}

std::string DecodedScreen::row_trimmed(int r) const {
  std::string text = row(r);
  // On a blank row the search returns npos, and adding 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> DecodedScreen::rows() const {
  std::vector<std::string> all;
  for (int r = 1; r <= console::kRows; ++r) all.push_back(row_trimmed(r));
  return all;
}

std::string DecodedScreen::dump() const {
  std::string text;
  for (int r = 1; r <= console::kRows; ++r) {
    const std::string number = std::to_string(r);
    // Pads the number to three places so that the rows line up: row 7 starts "  7|" and row 12 "
    // 12|".
    text.append(3 - number.size(), ' ').append(number).append("|").append(row(r)).append("|\n");
  }
  return text;
}

ScreenDecoder::ScreenDecoder(const console::PsfFont& font) {
  // The copy below takes a whole bitmap from each glyph, so another height would read wrong bytes.
  if (font.glyph_height() != console::kCellHeight) throw DecodeError("the font's glyphs are not 8 by 16");
  for (int ch = 126; ch >= 32; --ch) {  // downwards, so that the lowest code keeps a shared glyph
    Bitmap bitmap{};
    std::memcpy(bitmap.data(), font.char_glyph(static_cast<char>(ch)).data(), bitmap.size());
    char_of_bitmap_[bitmap] = static_cast<char>(ch);
  }
}

ScreenDecoder::ScreenDecoder() : ScreenDecoder(console::embedded_font()) {}

DecodedScreen ScreenDecoder::decode(const RgbImage& image) const {
  // Keeps the pixel reads below inside the picture. GameWindow::wait_for recognises this error by
  // the words "not 640x400", so the two must change together.
  if (image.width != console::kFrameWidth || image.height != console::kFrameHeight) {
    throw DecodeError("the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                      ", not 640x400");
  }
  DecodedScreen screen;
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      // The cell's pixels as palette entries, and how often each entry occurs.
      std::array<int, console::kCellWidth * console::kCellHeight> entries{};
      std::array<int, 16> count{};
      for (int y = 0; y < console::kCellHeight; ++y) {
        for (int x = 0; x < console::kCellWidth; ++x) {
          const std::uint8_t* rgb =
              image.pixel((column - 1) * console::kCellWidth + x, (row - 1) * console::kCellHeight + y);
          const int entry = palette_entry(rgb);
          if (entry < 0) {
            throw DecodeError(position(row, column) + " shows the colour (" + std::to_string(rgb[0]) + ", " +
                              std::to_string(rgb[1]) + ", " + std::to_string(rgb[2]) +
                              "), outside the palette");
          }
          entries[y * console::kCellWidth + x] = entry;
          ++count[entry];
        }
      }
      std::vector<int> colours;  // the fewer pixels first: more likely the foreground
      for (int entry = 0; entry < 16; ++entry) {
        if (count[entry] > 0) colours.push_back(entry);
      }
      // The sort is stable, so with equal counts the lower palette entry stays first.
      std::stable_sort(colours.begin(), colours.end(), [&](int a, int b) { return count[a] < count[b]; });
      if (colours.size() > 2) throw DecodeError(position(row, column) + " shows more than two colours");

      // With 80 columns, row 2, column 1 is cell 80.
      ScreenCell& cell = screen.cells[(row - 1) * console::kColumns + column - 1];
      // One colour shows no ink, so the cell reads as a space on that background, and -1 marks the
      // foreground as unknown.
      if (colours.size() == 1) {
        cell = ScreenCell{' ', -1, colours[0]};
        continue;
      }
      bool matched = false;
      // The pixel count is only a guess, as a glyph may ink more than half of its cell; the second
      // round tries the colours the other way round.
      for (int fore : {colours[0], colours[1]}) {
        Bitmap bitmap{};
        for (int y = 0; y < console::kCellHeight; ++y) {
          for (int x = 0; x < console::kCellWidth; ++x) {
            // The leftmost pixel is the high bit, to agree with the font's rows: x = 0 sets 0x80
            // and x = 7 sets 0x01.
            if (entries[y * console::kCellWidth + x] == fore)
              bitmap[y] |= static_cast<std::uint8_t>(0x80 >> x);
          }
        }
        if (const auto found = char_of_bitmap_.find(bitmap); found != char_of_bitmap_.end()) {
          cell = ScreenCell{found->second, fore, fore == colours[0] ? colours[1] : colours[0]};
          matched = true;
          break;
        }
      }
      // Reached when neither colour as foreground gives a known glyph, as in a cell that is only
      // partly repainted.
      if (!matched) throw DecodeError(position(row, column) + " matches no printable character of the font");
    }
  }
  return screen;
}

}  // namespace gloom_test
