/*
 * Opens two separate connections to one X server, so that waking the event loop and reading keys
 * never share an Xlib connection. Sends go through the first under a mutex, together with the flag
 * that stops them once the window is to go. Reads go through the second without a lock, so they
 * must stay on one thread. The file-level pointers tell the error handler which connections it
 * should ignore.
 */
#include "console/window/x_link.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <atomic>
#include <stdexcept>

namespace console {

namespace {

// Errors on our connections (a wake that reached the server just after freeglut destroyed the window)
// are of no consequence; freeglut's connection keeps the handler it had.
std::atomic<Display*> wake_display_for_errors{nullptr};
std::atomic<Display*> key_display_for_errors{nullptr};
XErrorHandler earlier_handler = nullptr;

// Xlib has one error handler for the whole process, so this one sees errors of every connection
// and tells them apart by display.
int on_x_error(Display* display, XErrorEvent* error) {
  if (display == wake_display_for_errors.load() || display == key_display_for_errors.load()) return 0;
  return earlier_handler ? earlier_handler(display, error) : 0;
}

Display* open(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) throw std::runtime_error("cannot open display " + name);
  return display;
}

}  // namespace

XLink::XLink(const std::string& display_name, unsigned long window) : window_(window) {
  wake_display_ = open(display_name);
  // A constructor that throws gets no destructor call, so the first connection must be closed here
  // if the second fails.
  try {
    key_display_ = open(display_name);
  } catch (...) {
    XCloseDisplay(wake_display_);
    throw;
  }
  wake_display_for_errors.store(wake_display_);
  key_display_for_errors.store(key_display_);
  earlier_handler = XSetErrorHandler(on_x_error);
  // Held keys then repeat as presses without releases in between, which tells repeats apart.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(key_display_, True, &detectable);
  XSelectInput(key_display_, window_, KeyPressMask | KeyReleaseMask);
  // XSelectInput only queues its request; without the flush a thread waiting on the descriptor
  // might never get a key.
  XFlush(key_display_);
}

XLink::~XLink() {
  XCloseDisplay(key_display_);
  XCloseDisplay(wake_display_);
  wake_display_for_errors.store(nullptr);
  key_display_for_errors.store(nullptr);
}

void XLink::wake() {
  std::lock_guard lock(wake_mutex_);
  if (!window_alive_) return;
  XEvent event{};
  event.xexpose.type = Expose;
  event.xexpose.display = wake_display_;
  event.xexpose.window = window_;
  event.xexpose.count = 0;
  XSendEvent(wake_display_, window_, False, NoEventMask, &event);  // to the window's creator: freeglut
  XFlush(wake_display_);
}

void XLink::forget_window() {
  // Taking the lock of `wake` means that no send is under way once this returns.
  std::lock_guard lock(wake_mutex_);
  window_alive_ = false;
}

int XLink::key_fd() const { return ConnectionNumber(key_display_); }

std::vector<XLink::KeyEvent> XLink::take_key_events() {
  std::vector<KeyEvent> events;
  // Runs until Xlib's own queue is empty, since events already read into it don't make the
  // descriptor readable again.
  while (XPending(key_display_) > 0) {
    XEvent event;
    XNextEvent(key_display_, &event);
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
