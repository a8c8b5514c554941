// The frame on screen: one OpenGL 1.1 texture that holds the latest frame, drawn into the back buffer
// scaled to the window with nearest-neighbour sampling, black around it. Main thread only, with the
// window's context current.
//
// Each new frame redraws only the boxes of cells that changed, and only those are copied to the window
// (GLX_MESA_copy_sub_buffer); the back buffer always holds the complete picture, so a window that
// was uncovered is repaired by copying it whole. After the window changes size, the first picture is
// drawn whole and swapped in (a copy before that could name pixels of the old buffers), and the next is
// drawn whole again, since a swap leaves the back buffer undefined. Without the extension every frame is
// drawn whole and swapped.
#pragma once

#include <string>

#include "console/frame.h"
#include "console/page.h"
#include "console/window/changed_cells.h"
#include "console/window/frame_fit.h"
#include "console/window/frame_slots.h"

struct _XDisplay;

namespace console {

class FrameView {
 public:
  // Sets up GLEW and the texture; returns an error text when GLEW cannot start, else "".
  std::string create();
  // Takes a new frame into the texture: the cells that differ from the frame before.
  void show(const Frame& frame);
  // The window's new size: the next present draws everything.
  void resize(int width, int height);
  // Brings the window up to date: the cells that changed since the last present, or all of it when
  // `whole_window` (the window was uncovered, say).
  void present(bool whole_window);

 private:
  ViewRect window_box(const CellRect& cells) const;
  void draw(const CellRect& cells) const;

  unsigned int texture_ = 0;
  _XDisplay* display_ = nullptr;
  unsigned long drawable_ = 0;
  bool copy_sub_buffer_ = false;
  int width_ = kFrameWidth;
  int height_ = kFrameHeight;
  int whole_presents_ = 2;  // still to come after a change of size: one swapped, one copied
  bool has_page_ = false;
  Page shown_page_;
  ChangedCells to_draw_;
};

}  // namespace console
