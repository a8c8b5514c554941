#include "console/embedded_font.h"

#include <cstddef>

namespace console {

namespace embedded {
// Defined in the source that the build generates from the font file.
extern const std::uint8_t kFontFile[];
extern const std::size_t kFontFileSize;
}  // namespace embedded

std::span<const std::uint8_t> embedded_font_file() {
  return {embedded::kFontFile, embedded::kFontFileSize};
}

const PsfFont& embedded_font() {
  static const PsfFont font(embedded_font_file());
  return font;
}

}  // namespace console
