// The window after another one covered it: the game repaints all of it, not only the rows that change
// from frame to frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/window/window_fixture.h"

// Last: its macros (None, Bool, Status) would clash with GoogleTest's names.
#include <X11/Xlib.h>

namespace gloom_test {
namespace {

// A white window over the game's, mapped and gone again, as another program's might be.
void cover_and_uncover(Display* x) {
  const int screen = DefaultScreen(x);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = WhitePixel(x, screen);
  attributes.override_redirect = True;
  const Window cover = XCreateWindow(x, RootWindow(x, screen), 0, 0, 640, 400, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  XMapRaised(x, cover);
  XSync(x, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  XDestroyWindow(x, cover);
  XSync(x, False);
}

TEST_F(WindowTest, AWindowUncoveredShowsItsWholeScreenAgain) {
  start_turns();
  cover_and_uncover(server->connection());
  // Until the game has repainted, cells may show the cover's white, which reads as no character.
  const auto until = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    try {
      if (is_input_screen(game->screen(), turn_rows(1, 0))) break;
    } catch (const DecodeError&) {
    }
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "the turn screen did not come back whole";
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
}

}  // namespace
}  // namespace gloom_test
