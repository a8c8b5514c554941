/*
 * Parses a PSF1 font once, in the constructor, into its own bitmaps and lookup tables, so the file
 * data is not needed afterwards. The header gives the glyph count and height, which fix where the
 * bitmaps end and the Unicode table begins. From that table comes the code point map, and from the
 * map a direct index for each byte value, which char_glyph uses. The spans handed out point into
 * the font's own storage and must not outlive it.
 */
#include "console/psf_font.h"

#include <string>

namespace console {

namespace {
constexpr std::uint8_t kMagic0 = 0x36;
constexpr std::uint8_t kMagic1 = 0x04;
constexpr std::size_t kHeaderSize = 4;
constexpr std::uint8_t kMode512 = 0x01;
constexpr std::uint8_t kModeHasTable = 0x02;
constexpr std::uint8_t kModeHasSequences = 0x04;
// Unicode table entries are little-endian 16-bit values; each glyph's list ends with kEndOfGlyph, and
// kStartOfSequence begins the multi-code-point sequences that a glyph shows, which we do not use.
constexpr char32_t kEndOfGlyph = 0xFFFF;
constexpr char32_t kStartOfSequence = 0xFFFE;
constexpr char32_t kReplacementCharacter = 0xFFFD;
}  // namespace

PsfFont::PsfFont(std::span<const std::uint8_t> file) {
  if (file.size() < kHeaderSize || file[0] != kMagic0 || file[1] != kMagic1) {
    throw PsfError("not a PSF1 font");
  }
  const std::uint8_t mode = file[2];
  height_ = file[3];
  count_ = (mode & kMode512) ? 512 : 256;
  if (height_ == 0) throw PsfError("PSF1 font with glyphs of no rows");
  if (!(mode & (kModeHasTable | kModeHasSequences))) throw PsfError("PSF1 font without a Unicode table");

  const std::size_t bitmap_bytes = static_cast<std::size_t>(count_) * static_cast<std::size_t>(height_);
  // Checked before subspan, which has undefined behaviour past the end. For example, 256 glyphs of
  // 16 rows need 4096 bytes after the header.
  if (file.size() < kHeaderSize + bitmap_bytes) throw PsfError("PSF1 font cut short in its glyphs");
  const auto bitmaps = file.subspan(kHeaderSize, bitmap_bytes);
  bitmaps_.assign(bitmaps.begin(), bitmaps.end());

  std::span<const std::uint8_t> table = file.subspan(kHeaderSize + bitmap_bytes);
  for (int index = 0; index < count_; ++index) {
    bool in_sequences = false;
    for (;;) {
      // Even a glyph without code points has its two-byte end mark, so fewer than two bytes here
      // means a truncated table.
      if (table.size() < 2) {
        throw PsfError("PSF1 Unicode table cut short at glyph " + std::to_string(index));
      }
      const char32_t value = static_cast<char32_t>(table[0] | (table[1] << 8));
      table = table.subspan(2);
      if (value == kEndOfGlyph) break;
      // The flag lasts until the glyph's end mark: code points after the first sequence marker are
      // parts of sequences and must not be mapped singly.
      if (value == kStartOfSequence) in_sequences = true;
      // try_emplace keeps an existing entry, so the lowest glyph index wins for a repeated code
      // point.
      if (!in_sequences) glyph_of_code_point_.try_emplace(value, index);
    }
  }

  blank_.assign(static_cast<std::size_t>(height_), 0);
  const std::optional<int> replacement = glyph_index(kReplacementCharacter);
  // Needs the finished map; it settles the fallback here so that drawing a byte takes no hash
  // lookup.
  for (int byte = 0; byte < 256; ++byte) {
    char_glyph_index_[byte] = glyph_index(static_cast<char32_t>(byte)).value_or(replacement.value_or(-1));
  }
}

std::span<const std::uint8_t> PsfFont::glyph(int index) const {
  if (index < 0 || index >= count_) throw PsfError("no glyph " + std::to_string(index));
  return std::span<const std::uint8_t>(bitmaps_).subspan(
      static_cast<std::size_t>(index) * static_cast<std::size_t>(height_), static_cast<std::size_t>(height_));
}

std::optional<int> PsfFont::glyph_index(char32_t code_point) const {
  const auto found = glyph_of_code_point_.find(code_point);
  if (found == glyph_of_code_point_.end()) return std::nullopt;
  return found->second;
}

std::span<const std::uint8_t> PsfFont::char_glyph(char ch) const {
  const int index = char_glyph_index_[static_cast<unsigned char>(ch)];
  return index < 0 ? std::span<const std::uint8_t>(blank_) : glyph(index);
}

}  // namespace console
