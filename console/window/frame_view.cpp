#include "console/window/frame_view.h"

#include <GL/glew.h>
#include <GL/glxew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "console/window/frame_fit.h"

namespace console {

namespace {
// OpenGL 1.1 textures have power-of-two sides; the frame fills the top left of one.
constexpr int kTextureWidth = 1024;
constexpr int kTextureHeight = 512;
static_assert(kFrameWidth <= kTextureWidth && kFrameHeight <= kTextureHeight);
constexpr GLfloat kRight = static_cast<GLfloat>(kFrameWidth) / kTextureWidth;
constexpr GLfloat kBottom = static_cast<GLfloat>(kFrameHeight) / kTextureHeight;

}  // namespace

std::string FrameView::create() {
  const GLenum status = glewInit();
  if (status != GLEW_OK) return reinterpret_cast<const char*>(glewGetErrorString(status));
  display_ = glXGetCurrentDisplay();
  drawable_ = glXGetCurrentDrawable();
  copy_sub_buffer_ = GLXEW_MESA_copy_sub_buffer && glXCopySubBufferMESA != nullptr;

  GLuint texture = 0;
  glGenTextures(1, &texture);
  texture_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, kFrameWidth);  // parts of the frame are taken from the whole image
  // Filled by the first frame, which changes every row; until then nothing is drawn from it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kTextureWidth, kTextureHeight, 0, GL_RGB, GL_UNSIGNED_BYTE,
               nullptr);
  // The frame quad spans -1..1 both ways; each draw's viewport places it in the window.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(-1, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  return {};
}

void FrameView::show(const Frame& frame) {
  ChangedCells changed;
  if (has_page_) {
    changed.add_differences(shown_page_, frame.page);
  } else {
    changed.add_all();
  }
  changed.for_each_rect([&](const CellRect& cells) {
    const int x = cells.first_column * kCellWidth;
    const int y = cells.first_row * kCellHeight;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, cells.columns * kCellWidth, cells.rows * kCellHeight, GL_RGB,
                    GL_UNSIGNED_BYTE, frame.image.rgb.data() + y * kFrameRowBytes + x * kFrameBytesPerPixel);
  });
  to_draw_.add(changed);
  shown_page_ = frame.page;
  has_page_ = true;
}

void FrameView::resize(int width, int height) {
  width_ = width;
  height_ = height;
  whole_presents_ = 2;
}

void FrameView::present(bool whole_window) {
  const bool swap = !copy_sub_buffer_ || whole_presents_ == 2;
  const bool whole = swap || whole_presents_ > 0;
  if (whole) {
    glViewport(0, 0, width_, height_);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (has_page_) draw(CellRect{0, kRows, 0, kColumns});
    if (whole_presents_ > 0) --whole_presents_;
  } else {
    to_draw_.for_each_rect([this](const CellRect& cells) { draw(cells); });
  }
  if (swap) {
    glXSwapBuffers(display_, drawable_);
  } else if (whole || whole_window) {
    glXCopySubBufferMESA(display_, drawable_, 0, 0, width_, height_);  // flushes too
  } else {
    to_draw_.for_each_rect([this](const CellRect& cells) {
      const ViewRect box = window_box(cells);
      glXCopySubBufferMESA(display_, drawable_, box.x, box.y, box.width, box.height);
    });
  }
  to_draw_.clear();
}

// The window pixels that show `cells`, a pixel more on each side: any pixel drawn there shows the
// current texture, so a generous box is harmless. Empty when the window is.
ViewRect FrameView::window_box(const CellRect& cells) const {
  const ViewRect fit = fit_frame(width_, height_);
  if (fit.width == 0 || fit.height == 0) return {};
  const double x_scale = static_cast<double>(fit.width) / kFrameWidth;
  const double y_scale = static_cast<double>(fit.height) / kFrameHeight;
  const auto low = [](int pixels, double scale) { return static_cast<int>(std::floor(pixels * scale)) - 1; };
  const auto high = [](int pixels, double scale) { return static_cast<int>(std::ceil(pixels * scale)) + 1; };
  const int left = std::max(0, low(cells.first_column * kCellWidth, x_scale));
  const int right = std::min(fit.width, high((cells.first_column + cells.columns) * kCellWidth, x_scale));
  const int top = std::max(0, low(cells.first_row * kCellHeight, y_scale));
  const int bottom = std::min(fit.height, high((cells.first_row + cells.rows) * kCellHeight, y_scale));
  return {fit.x + left, fit.y + fit.height - bottom, right - left, bottom - top};
}

// Draws the whole frame quad, clipped to the window box of `cells`.
void FrameView::draw(const CellRect& cells) const {
  const ViewRect fit = fit_frame(width_, height_);
  const ViewRect box = window_box(cells);
  if (box.width == 0) return;
  glViewport(fit.x, fit.y, fit.width, fit.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.width, box.height);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The image's first row is the top of the screen.
  glBegin(GL_QUADS);
  glTexCoord2f(0, kBottom);
  glVertex2f(-1, -1);
  glTexCoord2f(kRight, kBottom);
  glVertex2f(1, -1);
  glTexCoord2f(kRight, 0);
  glVertex2f(1, 1);
  glTexCoord2f(0, 0);
  glVertex2f(-1, 1);
  glEnd();
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace console
