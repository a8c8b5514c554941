#include "console/window/key_link.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <atomic>
#include <stdexcept>

namespace console {

namespace {

// Errors on our connection (a key selection that reached the server just after freeglut destroyed the
// window) are of no consequence; freeglut's connection keeps the handler it had.
std::atomic<Display*> display_for_errors{nullptr};
XErrorHandler earlier_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  if (display == display_for_errors.load()) return 0;
  return earlier_handler ? earlier_handler(display, error) : 0;
}

}  // namespace

KeyLink::KeyLink(const std::string& display_name, unsigned long window) {
  display_ = XOpenDisplay(display_name.c_str());
  if (!display_) throw std::runtime_error("cannot open display " + display_name);
  display_for_errors.store(display_);
  earlier_handler = XSetErrorHandler(on_x_error);
  // Held keys then repeat as presses without releases in between, which tells repeats apart.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(display_, True, &detectable);
  XSelectInput(display_, window, KeyPressMask | KeyReleaseMask);
  XFlush(display_);
}

KeyLink::~KeyLink() {
  XCloseDisplay(display_);
  display_for_errors.store(nullptr);
}

int KeyLink::fd() const { return ConnectionNumber(display_); }

std::vector<KeyLink::KeyEvent> KeyLink::take_key_events() {
  std::vector<KeyEvent> events;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == MappingNotify) {
      XRefreshKeyboardMapping(&event.xmapping);
      continue;
    }
    if (event.type != KeyPress && event.type != KeyRelease) continue;
    const bool pressed = event.type == KeyPress;
    const unsigned int keycode = event.xkey.keycode;
    if (keycode < keys_down_.size()) {
      if (pressed && keys_down_[keycode]) continue;  // auto-repeat
      keys_down_[keycode] = pressed;
    }
    events.push_back(KeyEvent{XLookupKeysym(&event.xkey, 0), pressed, (event.xkey.state & ControlMask) != 0});
  }
  return events;
}

}  // namespace console
