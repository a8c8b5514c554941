// Where the frame goes in a window of any size: as large as fits with its 640:400 aspect kept, centred,
// the rest of the window black.
#pragma once

namespace console {

// In OpenGL's viewport terms: x from the left, y from the bottom.
struct ViewRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ViewRect&) const = default;
};

ViewRect fit_frame(int window_width, int window_height);

}  // namespace console
