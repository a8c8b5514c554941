// The window host's own connection to the X server, beside freeglut's: it sees the key presses that
// freeglut passes over (Pause, Break, Caps Lock, Scroll Lock), since several clients may select key
// events on one window. It belongs to one thread, which waits on `fd` for them.
#pragma once

#include <bitset>
#include <string>
#include <vector>

struct _XDisplay;

namespace console {

class KeyLink {
 public:
  struct KeyEvent {
    unsigned long keysym;  // at the key's first level
    bool pressed;          // else released
    bool ctrl_held;
  };

  // Connects to the display that freeglut uses and watches the keys of its window. Throws
  // std::runtime_error when the display cannot be opened.
  KeyLink(const std::string& display_name, unsigned long window);
  ~KeyLink();
  KeyLink(const KeyLink&) = delete;
  KeyLink& operator=(const KeyLink&) = delete;

  // Readable when key events arrive.
  int fd() const;
  // The key events that have arrived, without waiting. Auto-repeated presses are left out.
  std::vector<KeyEvent> take_key_events();

 private:
  _XDisplay* display_ = nullptr;
  std::bitset<256> keys_down_;
};

}  // namespace console
