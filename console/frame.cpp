/*
 * Turns a text page into RGB pixels by table lookup. The constructor copies the font's glyph rows,
 * `coloured_rows` expands the 256 bit patterns for a colour pair when it is first needed, and
 * `build` has `build_row` copy those ready pixels for the rows that need drawing.
 */
#include "console/frame.h"

#include <algorithm>
#include <cstring>

#include "console/embedded_font.h"

namespace console {

FrameBuilder::FrameBuilder(const PsfFont& font) {
  if (font.glyph_height() != kCellHeight) throw PsfError("the screen needs a font of 8 by 16 glyphs");
  for (int byte = 0; byte < 256; ++byte) {
    const auto rows = font.char_glyph(static_cast<char>(byte));
    std::memcpy(glyph_rows_[byte].data(), rows.data(), kCellHeight);
  }
}

FrameBuilder::FrameBuilder() : FrameBuilder(embedded_font()) {}

const FrameBuilder::ColouredRows& FrameBuilder::coloured_rows(std::uint8_t foreground,
                                                              std::uint8_t background) {
  // Colours are cut to 4 bits, which keeps the index within 0 to 255: green 2 on black 0 gives 32.
  const int pair = (foreground & 15) * 16 + (background & 15);
  std::unique_ptr<ColouredRows>& rows = coloured_rows_[pair];
  if (!rows) {
    rows = std::make_unique<ColouredRows>();
    const Rgb fore = kPalette[foreground & 15];
    const Rgb back = kPalette[background & 15];
    for (int bits = 0; bits < 256; ++bits) {
      std::uint8_t* pixel = (*rows)[bits].data();
      for (int x = 0; x < kCellWidth; ++x, pixel += kFrameBytesPerPixel) {
        // The high bit is the leftmost pixel, so pattern 0x81 colours the first and last of the
        // eight.
        const Rgb& colour = (bits & (0x80 >> x)) ? fore : back;
        pixel[0] = colour.red;
        pixel[1] = colour.green;
        pixel[2] = colour.blue;
      }
    }
  }
  return *rows;
}

void FrameBuilder::build(const Page& page, FrameImage& image, const Page* previous) {
  for (int row = 1; row <= kRows; ++row) {
    // Relies on a row's 80 cells lying side by side in the page.
    if (previous && std::equal(&page.at(row, 1), &page.at(row, 1) + kColumns, &previous->at(row, 1))) {
      continue;
    }
    build_row(page, row, image);
  }
}

// Pixel row by pixel row across the 80 cells, so that the image is written front to back.
void FrameBuilder::build_row(const Page& page, int row, FrameImage& image) {
  std::array<const ColouredRows*, kColumns> colours;
  std::array<const std::uint8_t*, kColumns> glyphs;
  for (int column = 1; column <= kColumns; ++column) {
    const Cell& cell = page.at(row, column);
    // The pointer stays good while later cells add pairs, since each table has its own allocation.
    colours[column - 1] = &coloured_rows(cell.foreground, cell.background);
    // Without the unsigned cast, a character such as 0xE9 could index below the table.
    glyphs[column - 1] = glyph_rows_[static_cast<unsigned char>(cell.ch)].data();
  }
  // Text row 2 starts at byte 1 * 16 * 1920 = 30720.
  std::uint8_t* out = image.rgb.data() + (row - 1) * kCellHeight * kFrameRowBytes;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int column = 0; column < kColumns; ++column, out += kCellRowBytes) {
      std::memcpy(out, (*colours[column])[glyphs[column][y]].data(), kCellRowBytes);
    }
  }
}

}  // namespace console
