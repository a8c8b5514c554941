/*
 * Decodes an X window dump held in memory into tightly packed 8-bit RGB. The header becomes an
 * array of numbers indexed by Field, which is checked for a supported layout and then used to
 * locate the pixel rows. Each pixel is assembled into one integer in the dump's byte order, then
 * split by the header's colour masks. A failed check throws XwdError before any pixel is decoded.
 */
#include "tests/window/xwd_image.h"

#include <array>
#include <bit>
#include <string>

namespace gloom_test {

namespace {

// The header's fields, each a 32-bit big-endian number, in file order.
enum Field {
  // Each value is also an index: field n sits at byte 4n, so kBitsPerPixel (11) is read from byte
  // 44. Reordering entries would misread the header.
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kColourCount,
  kWindowWidth,
  kWindowHeight,
  kWindowX,
  kWindowY,
  kWindowBorderWidth,
  kFieldCount
};
constexpr std::uint32_t kVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kTrueColor = 4;
constexpr std::uint32_t kDirectColor = 5;
constexpr std::uint32_t kLsbFirst = 0;
constexpr std::size_t kColourEntryBytes = 12;

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The cast stops bytes of 0x80 and above from sign-extending over the bits already gathered.
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// One channel of a pixel value, scaled to 8 bits.
std::uint8_t channel(std::uint32_t value, std::uint32_t mask) {
  // A zero mask would otherwise give a shift of 32 and a division by zero.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t top = mask >> shift;
  // With mask 0xF800 and value 0x8000, shift is 11 and top is 31, so 16 * 255 / 31 gives 131; a
  // full channel gives 255.
  return static_cast<std::uint8_t>(((value & mask) >> shift) * 255 / top);
}

}  // namespace

RgbImage read_xwd(std::string_view file) {
  const std::size_t fixed_bytes = kFieldCount * 4;
  if (file.size() < fixed_bytes) throw XwdError("xwd: the header is cut short");
  std::array<std::uint32_t, kFieldCount> field{};
  for (std::size_t i = 0; i < kFieldCount; ++i) field[i] = big_endian(file, i * 4);

  if (field[kFileVersion] != kVersion) throw XwdError("xwd: not a version 7 dump");
  if (field[kPixmapFormat] != kZPixmap) throw XwdError("xwd: not a ZPixmap");
  if (field[kVisualClass] != kTrueColor && field[kVisualClass] != kDirectColor) {
    throw XwdError("xwd: not a TrueColor or DirectColor visual");
  }
  const std::uint32_t bits_per_pixel = field[kBitsPerPixel];
  if (bits_per_pixel != 24 && bits_per_pixel != 32) {
    throw XwdError("xwd: " + std::to_string(bits_per_pixel) + " bits a pixel");
  }

  RgbImage image;
  image.width = static_cast<int>(field[kPixmapWidth]);
  image.height = static_cast<int>(field[kPixmapHeight]);
  const std::size_t bytes_per_pixel = bits_per_pixel / 8;
  const std::size_t line = field[kBytesPerLine];
  // The header's own size field is used because a window name can follow the fixed fields; the
  // colour table comes next and is skipped.
  const std::size_t pixels_at = static_cast<std::size_t>(field[kHeaderSize]) +
                                static_cast<std::size_t>(field[kColourCount]) * kColourEntryBytes;
  // Lines may be longer than the pixels need, so rows are stepped by this length and the padding
  // is ignored.
  if (line < image.width * bytes_per_pixel) throw XwdError("xwd: lines shorter than the width");
  if (file.size() < pixels_at + line * image.height) throw XwdError("xwd: the pixels are cut short");

  const bool lsb_first = field[kByteOrder] == kLsbFirst;
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  std::uint8_t* out = image.rgb.data();
  for (int y = 0; y < image.height; ++y) {
    const char* in = file.data() + pixels_at + line * y;
    for (int x = 0; x < image.width; ++x, in += bytes_per_pixel) {
      std::uint32_t value = 0;
      for (std::size_t b = 0; b < bytes_per_pixel; ++b) {
        const std::uint32_t byte = static_cast<std::uint8_t>(in[b]);
        // Bytes 11 22 33 (hex) become 0x332211 when the least significant comes first, otherwise
        // 0x112233.
        value |= lsb_first ? byte << (8 * b) : byte << (8 * (bytes_per_pixel - 1 - b));
      }
      *out++ = channel(value, field[kRedMask]);
      *out++ = channel(value, field[kGreenMask]);
      *out++ = channel(value, field[kBlueMask]);
    }
  }
  return image;
}

}  // namespace gloom_test
