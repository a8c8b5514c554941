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

bool same_row(const Page& a, const Page& b, int row) {
  return std::equal(&a.at(row, 1), &a.at(row, 1) + kColumns, &b.at(row, 1));
}

// Calls `action(first, count)` for each run of set rows (rows from 0).
template <class Action>
void for_each_run(const std::bitset<kRows>& rows, Action action) {
  for (int first = 0; first < kRows;) {
    int count = 0;
    while (first + count < kRows && rows[first + count]) ++count;
    if (count > 0) action(first, count);
    first += count + 1;
  }
}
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
  std::bitset<kRows> changed;
  for (int row = 1; row <= kRows; ++row) {
    changed[row - 1] = !has_page_ || !same_row(frame.page, shown_page_, row);
  }
  for_each_run(changed, [&](int first, int count) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first * kCellHeight, kFrameWidth, count * kCellHeight, GL_RGB,
                    GL_UNSIGNED_BYTE, frame.image.rgb.data() + first * kCellHeight * kFrameRowBytes);
  });
  rows_to_draw_ |= changed;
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
    if (has_page_) draw_rows(0, kRows);
    if (whole_presents_ > 0) --whole_presents_;
  } else {
    for_each_run(rows_to_draw_, [this](int first, int count) { draw_rows(first, count); });
  }
  if (swap) {
    glXSwapBuffers(display_, drawable_);
  } else if (whole || whole_window) {
    glXCopySubBufferMESA(display_, drawable_, 0, 0, width_, height_);  // flushes too
  } else {
    for_each_run(rows_to_draw_, [this](int first, int count) {
      const ViewRect band = row_band(first, count);
      glXCopySubBufferMESA(display_, drawable_, band.x, band.y, band.width, band.height);
    });
  }
  rows_to_draw_.reset();
}

// The window pixels of rows first..first+count-1 (from 0), a pixel more on each side: any pixel drawn
// there shows the current texture, so a generous band is harmless. Empty when the window is.
ViewRect FrameView::row_band(int first, int count) const {
  const ViewRect rect = fit_frame(width_, height_);
  if (rect.width == 0 || rect.height == 0) return {};
  const double scale = static_cast<double>(rect.height) / kFrameHeight;
  const int top = std::max(0, static_cast<int>(std::floor(first * kCellHeight * scale)) - 1);
  const int bottom = std::min(rect.height, static_cast<int>(std::ceil((first + count) * kCellHeight * scale)) + 1);
  return {rect.x, rect.y + rect.height - bottom, rect.width, bottom - top};
}

// Draws the whole frame quad, clipped to the band of rows first..first+count-1 (from 0).
void FrameView::draw_rows(int first, int count) const {
  const ViewRect rect = fit_frame(width_, height_);
  const ViewRect band = row_band(first, count);
  if (band.width == 0) return;
  glViewport(rect.x, rect.y, rect.width, rect.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(band.x, band.y, band.width, band.height);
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
