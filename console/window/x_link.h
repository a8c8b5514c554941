// The window host's own two connections to the X server, beside freeglut's.
//
// One wakes freeglut's event loop from any thread: an Expose event sent to the window, which freeglut
// answers with its display callback at once (a glutPostRedisplay from another thread would wait for the
// next X event). The other sees the key presses that freeglut passes over (Pause, Break, Caps Lock,
// Scroll Lock), since several clients may select key events on one window; it belongs to one thread,
// which waits on `key_fd` for them.
#pragma once

#include <bitset>
#include <mutex>
#include <string>
#include <vector>

struct _XDisplay;

namespace console {

class XLink {
 public:
  struct KeyEvent {
    unsigned long keysym;  // at the key's first level
    bool pressed;          // else released
    bool ctrl_held;
  };

  // Connects to the display that freeglut uses and watches the keys of its window. Throws
  // std::runtime_error when the display cannot be opened.
  XLink(const std::string& display_name, unsigned long window);
  ~XLink();
  XLink(const XLink&) = delete;
  XLink& operator=(const XLink&) = delete;

  // Any thread.
  void wake();
  // The window is about to be destroyed: from now on nothing is sent to it.
  void forget_window();

  // The key-watching thread only. Readable when key events arrive.
  int key_fd() const;
  // The key events that have arrived, without waiting. Auto-repeated presses are left out.
  std::vector<KeyEvent> take_key_events();

 private:
  std::mutex wake_mutex_;  // an Xlib connection serves one thread at a time
  _XDisplay* wake_display_ = nullptr;
  bool window_alive_ = true;
  _XDisplay* key_display_ = nullptr;
  unsigned long window_ = 0;
  std::bitset<256> keys_down_;
};

}  // namespace console
