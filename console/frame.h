// The screen as an image: page 0 drawn cell by cell, each cell the glyph of its character in its foreground
// colour on its background colour, 640 by 400 pixels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "console/page.h"
#include "console/psf_font.h"

namespace console {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kFrameWidth = kColumns * kCellWidth;
constexpr int kFrameHeight = kRows * kCellHeight;
constexpr int kFrameBytesPerPixel = 3;
constexpr int kFrameRowBytes = kFrameWidth * kFrameBytesPerPixel;

// RGB, 8 bits a channel, rows from the top, no padding between rows.
struct FrameImage {
  std::array<std::uint8_t, kFrameRowBytes * kFrameHeight> rgb;
};

// Draws pages into frame images. One builder serves one thread at a time.
class FrameBuilder {
 public:
  // The font's glyphs must be 8 by 16 (PsfError otherwise).
  explicit FrameBuilder(const PsfFont& font);
  // With the built-in font.
  FrameBuilder();

  // Draws `page` into `image`. When `previous` is given, `image` already shows that page, and only the
  // rows of cells that differ from it are drawn again.
  void build(const Page& page, FrameImage& image, const Page* previous = nullptr);

 private:
  static constexpr int kCellRowBytes = kCellWidth * kFrameBytesPerPixel;
  // The 8 pixels of a glyph row for each of its 256 bit patterns, in one pair of colours.
  using ColouredRows = std::array<std::array<std::uint8_t, kCellRowBytes>, 256>;

  const ColouredRows& coloured_rows(std::uint8_t foreground, std::uint8_t background);
  void build_row(const Page& page, int row, FrameImage& image);

  std::array<std::array<std::uint8_t, kCellHeight>, 256> glyph_rows_{};  // per byte of text
  // Per colour pair (foreground * 16 + background), made on first use.
  std::array<std::unique_ptr<ColouredRows>, 256> coloured_rows_;
};

}  // namespace console
