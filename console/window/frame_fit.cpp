#include "console/window/frame_fit.h"

#include <algorithm>

#include "console/frame.h"

namespace console {

ViewRect fit_frame(int window_width, int window_height) {
  const long width = std::max(window_width, 0);
  const long height = std::max(window_height, 0);
  ViewRect rect;
  if (width * kFrameHeight <= height * kFrameWidth) {  // the width decides; bars above and below
    rect.width = static_cast<int>(width);
    rect.height = static_cast<int>((width * kFrameHeight + kFrameWidth / 2) / kFrameWidth);
  } else {  // the height decides; bars left and right
    rect.height = static_cast<int>(height);
    rect.width = static_cast<int>((height * kFrameWidth + kFrameHeight / 2) / kFrameHeight);
  }
  rect.x = static_cast<int>((width - rect.width) / 2);
  rect.y = static_cast<int>((height - rect.height) / 2);
  return rect;
}

}  // namespace console
