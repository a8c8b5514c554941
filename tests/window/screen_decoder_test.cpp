// The screenshot reader without a window: frames built by the game's own frame builder, wrapped in xwd
// dumps of either byte order, read back into the cells they were built from.
#include "tests/window/screen_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "console/frame.h"
#include "tests/window/xwd_image.h"

namespace gloom_test {
namespace {

using console::kColumns;
using console::kRows;

// A 32-bit TrueColor dump of `frame`, as xwd writes one.
std::string xwd_of(const console::FrameImage& frame, bool lsb_first) {
  std::string file;
  // Writes a 32-bit value with its highest byte first, so the header has the same byte order in
  // both kinds of dump; lsb_first changes the pixels and one header field only.
  const auto put = [&](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<char>(v >> shift));
  };
  const std::string name = "Untitled";
  // The name and its closing zero byte count as part of the header: 100 + 8 + 1 = 109. A reader
  // that skips this many bytes lands on the colour entry, so the length must follow the name if
  // that changes.
  const std::uint32_t header_size = 25 * 4 + static_cast<std::uint32_t>(name.size()) + 1;
  const std::uint32_t fields[25] = {header_size,
                                    7,
                                    2,
                                    24,
                                    640,
                                    400,
                                    0,
                                    lsb_first ? 0u : 1u,
                                    32,
                                    0,
                                    32,
                                    32,
                                    640 * 4,
                                    4,
                                    0xff0000,
                                    0xff00,
                                    0xff,
                                    8,
                                    256,
                                    1,
                                    640,
                                    400,
                                    0,
                                    0,
                                    0};
  for (std::uint32_t f : fields) put(f);
  file += name;
  file.push_back('\0');
  file += std::string(12, '\0');  // one colour entry, which a TrueColor dump does not use
  for (std::size_t i = 0; i < frame.rgb.size(); i += 3) {
    // Packs the three bytes to fit the masks in the header: 0x12, 0x34, 0x56 become 0x00123456.
    // The loop below writes that as 56 34 12 00 when lsb_first is set, and as 00 12 34 56
    // otherwise.
    const std::uint32_t pixel =
        std::uint32_t{frame.rgb[i]} << 16 | std::uint32_t{frame.rgb[i + 1]} << 8 | frame.rgb[i + 2];
    for (int b = 0; b < 4; ++b) {
      const int shift = lsb_first ? 8 * b : 8 * (3 - b);
      file.push_back(static_cast<char>(pixel >> shift));
    }
  }
  return file;
}

// Chains builder, dump, xwd reader and decoder. A DecodeError passes through to the caller, which
// the test of the unprintable cell relies on.
DecodedScreen round_trip(const console::Page& page, bool lsb_first) {
  auto frame = std::make_unique<console::FrameImage>();
  console::FrameBuilder().build(page, *frame);
  return ScreenDecoder().decode(read_xwd(xwd_of(*frame, lsb_first)));
}

TEST(ScreenDecoder, ReadsBackEveryPrintableCharacterInEveryColourPairAndByteOrder) {
  console::Page page;
  int n = 0;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c, ++n) {
      const std::uint8_t fore = static_cast<std::uint8_t>(n % 16);
      // The background moves on after every 16 cells and skips the foreground's own colour, since
      // a character in its background's colour would be invisible. Cell 17 has foreground 1 and 17
      // / 16 = 1, so it takes 2; cell 255 has 15 and 15, and wraps to 0.
      const std::uint8_t back = static_cast<std::uint8_t>((n / 16 + (n % 16 == (n / 16) % 16 ? 1 : 0)) % 16);
      // 33 + n % 94 runs from 33 to 126, '!' to '~'. A blank would read back with foreground -1
      // and fail the colour comparison below.
      page.at(r, c) = console::Cell{static_cast<char>(33 + n % 94), fore, back};  // no blanks here
    }
  }
  for (bool lsb_first : {true, false}) {
    const DecodedScreen shown = round_trip(page, lsb_first);
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        const console::Cell& cell = page.at(r, c);
        ASSERT_EQ(shown.at(r, c).ch, cell.ch) << "row " << r << ", column " << c;
        ASSERT_EQ(shown.at(r, c).foreground, cell.foreground) << "row " << r << ", column " << c;
        ASSERT_EQ(shown.at(r, c).background, cell.background) << "row " << r << ", column " << c;
      }
    }
  }
}

TEST(ScreenDecoder, ABlankShowsItsBackgroundOnly) {
  console::Page page;
  page.at(1, 1) = console::Cell{' ', 2, 4};
  const DecodedScreen shown = round_trip(page, true);
  EXPECT_EQ(shown.at(1, 1).ch, ' ');
  EXPECT_EQ(shown.at(1, 1).background, 4);
  // The cell was given foreground 2, but no pixel of a blank shows it, so the decoder reports -1
  // rather than a guess.
  EXPECT_EQ(shown.at(1, 1).foreground, -1);
}

TEST(ScreenDecoder, ACellThatShowsNoPrintableCharacterFailsWithItsPosition) {
  console::Page page;
  // Character 1 is outside the printable ASCII glyphs that the decoder matches against.
  page.at(3, 7) = console::Cell{'\x01', 2, 0};
  try {
    round_trip(page, true);
    // Reached only when decoding did not throw; without it the test would pass on a wrongly
    // accepted cell.
    FAIL() << "decoded";
  } catch (const DecodeError& error) {
    EXPECT_NE(std::string(error.what()).find("row 3, column 7"), std::string::npos) << error.what();
  }
}

TEST(ScreenDecoder, APictureOfAnotherSizeFails) {
  // One pixel short each way, with a buffer that fits these dimensions, so the size is the one
  // thing wrong with the picture.
  RgbImage clipped{639, 399, std::vector<std::uint8_t>(639 * 399 * 3)};
  EXPECT_THROW(ScreenDecoder().decode(clipped), DecodeError);
}

}  // namespace
}  // namespace gloom_test
