// Screenshots as xwd writes them (X Window Dump, version 7), read into plain RGB pixels.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace gloom_test {

struct XwdError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows from the top, no padding

  const std::uint8_t* pixel(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

// Reads a ZPixmap dump of a TrueColor or DirectColor window, 24 or 32 bits a pixel. Throws XwdError on
// anything else or on data cut short.
RgbImage read_xwd(std::string_view file);

}  // namespace gloom_test
