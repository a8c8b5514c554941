// A PSF1 console font: glyphs 8 pixels wide and `glyph_height` rows high, and the Unicode table that says
// which glyph shows which character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace console {

struct PsfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class PsfFont {
 public:
  static constexpr int kGlyphWidth = 8;

  // Reads a whole (unpacked) PSF1 file. Throws PsfError when the data is not PSF1, is cut short or has no
  // Unicode table.
  explicit PsfFont(std::span<const std::uint8_t> file);

  int glyph_height() const { return height_; }
  int glyph_count() const { return count_; }
  // The rows of glyph `index` (0 to glyph_count - 1), top row first, one byte per row with the leftmost
  // pixel in the most significant bit.
  std::span<const std::uint8_t> glyph(int index) const;
  // The glyph that the Unicode table gives for `code_point`, if any. When the table lists a code point for
  // several glyphs, the first one counts.
  std::optional<int> glyph_index(char32_t code_point) const;
  // The rows shown for one byte of text. The byte is its own code point (ASCII, then Latin-1); a byte
  // the table does not list shows the font's replacement glyph (U+FFFD), or a blank when there is none.
  std::span<const std::uint8_t> char_glyph(char ch) const;

 private:
  int height_ = 0;
  int count_ = 0;
  std::vector<std::uint8_t> bitmaps_;
  std::unordered_map<char32_t, int> glyph_of_code_point_;
  std::vector<std::uint8_t> blank_;
  std::array<int, 256> char_glyph_index_{};  // per byte of text; -1 shows the blank
};

}  // namespace console
