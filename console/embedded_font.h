// The console font built into the program: Lat15-VGA16 of Debian's console-setup-linux, 256 glyphs of
// 8 by 16 pixels, embedded at build time.
#pragma once

#include <cstdint>
#include <span>

#include "console/psf_font.h"

namespace console {

// The font file's bytes as built in (unpacked PSF1).
std::span<const std::uint8_t> embedded_font_file();
// The built-in font, read once on first use.
const PsfFont& embedded_font();

}  // namespace console
