// The PSF1 reader: glyphs found through the Unicode table, the fallbacks, malformed files, and the font
// that is built into the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/embedded_font.h"
#include "console/psf_font.h"

namespace {

using console::PsfError;
using console::PsfFont;

// In the Unicode table, 0xFFFF closes the entries of one glyph, and 0xFFFE starts a sequence of
// code points that together stand for the glyph.
constexpr std::uint16_t kEnd = 0xFFFF;
constexpr std::uint16_t kSequence = 0xFFFE;

// A PSF1 file whose glyph i has every row equal to i (mod 256), with the given Unicode table entries per
// glyph (glyphs beyond the list get none).
std::vector<std::uint8_t> make_font(const std::vector<std::vector<std::uint16_t>>& table, int height = 16,
                                    bool wide = false, std::uint8_t mode = 0x02) {
  // Bit 0 of the mode byte selects 512 glyphs instead of 256, and bit 1, the default 0x02, says
  // that a Unicode table follows the bitmaps.
  const int count = wide ? 512 : 256;
  std::vector<std::uint8_t> file = {0x36, 0x04, static_cast<std::uint8_t>(mode | (wide ? 1 : 0)),
                                    static_cast<std::uint8_t>(height)};
  // All bitmaps come before the table. A row is one byte, so a glyph takes `height` bytes. The
  // cast keeps the low byte, so glyph 300 has rows of 44.
  for (int glyph = 0; glyph < count; ++glyph) file.insert(file.end(), height, static_cast<std::uint8_t>(glyph));
  for (int glyph = 0; glyph < count; ++glyph) {
    std::vector<std::uint16_t> entries = glyph < static_cast<int>(table.size()) ? table[glyph] : std::vector<std::uint16_t>{};
    // A glyph without entries still needs its end mark, because the table has no glyph numbers and
    // the reader can only count the marks.
    entries.push_back(kEnd);
    for (std::uint16_t value : entries) {
      // Table values are stored low byte first: 0x0410 becomes 0x10, 0x04.
      file.push_back(static_cast<std::uint8_t>(value & 0xFF));
      file.push_back(static_cast<std::uint8_t>(value >> 8));
    }
  }
  return file;
}

// Returns 0xEE for an empty glyph, a value that no test expects, so a missing glyph fails the
// comparison instead of reading past an empty span.
std::uint8_t first_row(std::span<const std::uint8_t> glyph) { return glyph.empty() ? 0xEE : glyph[0]; }

TEST(PsfFont, FindsGlyphsThroughTheUnicodeTable) {
  std::vector<std::vector<std::uint16_t>> table(10);
  table[5] = {'A', 0x0410};  // Latin and Cyrillic A share a glyph
  table[7] = {'B', 'A'};     // a second glyph for A: the first listing counts
  // Glyph 3 comes before glyph 5, so a reader that took the members of the sequence as single
  // entries would find 'A' at 3 instead of 5.
  table[3] = {'C', kSequence, 'A', 0x0301};  // sequences are not single code points
  const PsfFont font(make_font(table));

  EXPECT_EQ(font.glyph_count(), 256);
  EXPECT_EQ(font.glyph_height(), 16);
  EXPECT_EQ(font.glyph_index('A'), 5);
  EXPECT_EQ(font.glyph_index(0x0410), 5);
  EXPECT_EQ(font.glyph_index('B'), 7);
  EXPECT_EQ(font.glyph_index('C'), 3);
  EXPECT_EQ(font.glyph_index(0x0301), std::nullopt);
  EXPECT_EQ(first_row(font.char_glyph('A')), 5) << "a byte of text is shown by its table glyph, not glyph 65";
  EXPECT_EQ(first_row(font.char_glyph('B')), 7);
  EXPECT_EQ(font.glyph(7).size(), 16u);
}

TEST(PsfFont, BytesMissingFromTheTableShowTheReplacementGlyphOrABlank) {
  std::vector<std::vector<std::uint16_t>> table(10);
  table[1] = {'x'};
  table[9] = {0xFFFD};
  const PsfFont with_replacement(make_font(table));
  EXPECT_EQ(first_row(with_replacement.char_glyph('y')), 9);
  // '\xE9' is negative where char is signed. It must be looked up as a byte and fall back like
  // 'y'.
  EXPECT_EQ(first_row(with_replacement.char_glyph('\xE9')), 9);

  table[9] = {};
  // Without an entry for 0xFFFD there is no replacement glyph. The height of 14 shows that the
  // blank takes its size from the font and is not fixed at 16 rows.
  const PsfFont without(make_font(table, 14));
  const auto blank = without.char_glyph('y');
  ASSERT_EQ(blank.size(), 14u);
  for (std::uint8_t row : blank) EXPECT_EQ(row, 0);
  EXPECT_EQ(first_row(without.char_glyph('x')), 1);
}

TEST(PsfFont, ReadsFontsOf512Glyphs) {
  std::vector<std::vector<std::uint16_t>> table(512);
  table[300] = {'Q'};
  const PsfFont font(make_font(table, 8, true));
  EXPECT_EQ(font.glyph_count(), 512);
  EXPECT_EQ(font.glyph_index('Q'), 300);
  // The rows hold only the low byte of the glyph number, so 300 shows as 44. An index cut to eight
  // bits would pass here, which is why glyph_index is checked as well.
  EXPECT_EQ(first_row(font.char_glyph('Q')), 300 % 256);
  // Valid glyph numbers are 0 to 511, so 512 is the first one out of range.
  EXPECT_THROW(font.glyph(512), PsfError);
}

TEST(PsfFont, RejectsMalformedFiles) {
  std::vector<std::vector<std::uint16_t>> table(1, std::vector<std::uint16_t>{'A'});
  const std::vector<std::uint8_t> good = make_font(table);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  // The two shortened files come from a valid one. The first keeps the 4 header bytes and 100 of
  // the 256 * 16 = 4096 bitmap bytes, the second loses only the two bytes of the last glyph's end
  // mark.
  std::vector<Case> cases = {
      {"empty", {}},
      {"header only part", {0x36, 0x04, 0x02}},
      {"PSF2 magic", {0x72, 0xb5, 0x4a, 0x86, 0, 0, 0, 0}},
      {"no Unicode table flag", make_font(table, 16, false, 0x00)},
      {"glyph rows of zero height", make_font(table, 0)},
      {"glyphs cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 4 + 100)},
      {"table without its last end mark", std::vector<std::uint8_t>(good.begin(), good.end() - 2)},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(PsfFont{c.file}, PsfError) << c.what;
  }
}

// Draws a glyph as text, one string a row, so that a failed comparison prints readable shapes.
std::vector<std::string> picture(std::span<const std::uint8_t> glyph) {
  std::vector<std::string> rows;
  for (std::uint8_t bits : glyph) {
    std::string row;
    // The highest bit is the leftmost pixel: 0x10 gives "...#....".
    for (int x = 0; x < 8; ++x) row += (bits & (0x80 >> x)) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(EmbeddedFont, IsLat15Vga16WithEveryPrintableAsciiCharacter) {
  const PsfFont& font = console::embedded_font();
  EXPECT_EQ(font.glyph_count(), 256);
  EXPECT_EQ(font.glyph_height(), 16);
  for (int ch = 0x20; ch <= 0x7E; ++ch) {
    // The table is checked directly, because char_glyph would quietly show a substitute for a
    // missing character.
    EXPECT_TRUE(font.glyph_index(static_cast<char32_t>(ch)).has_value()) << "character " << ch;
  }
  for (int a = 0x20; a <= 0x7E; ++a) {
    // Starting at a + 1 compares each pair once and never a character with itself.
    for (int b = a + 1; b <= 0x7E; ++b) {
      EXPECT_NE(picture(font.char_glyph(static_cast<char>(a))), picture(font.char_glyph(static_cast<char>(b))))
          << "characters " << a << " and " << b << " look alike";
    }
  }
  const std::vector<std::string> letter_a = {
      "........", "........", "...#....", "..###...", ".##.##..", "##...##.", "##...##.", "#######.",
      "##...##.", "##...##.", "##...##.", "##...##.", "........", "........", "........", "........",
  };
  EXPECT_EQ(picture(font.char_glyph('A')), letter_a);
  EXPECT_EQ(picture(font.char_glyph(' ')), std::vector<std::string>(16, "........"));
}

}  // namespace
