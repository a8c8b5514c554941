// The text screen runtime as the game sees it: one object whose operations carry the runtime's names.
// Everything here is called from the program thread, except the parts marked as the host's side.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "console/host.h"
#include "console/keys.h"
#include "console/page.h"
#include "console/screen.h"
#include "console/text.h"

namespace console {

// Thrown through the program thread when the program ends: after `end_program`, or when the window is
// closed during any wait. Caught where the program thread began; the game never catches it.
struct ProgramStopped {};

class Console {
 public:
  explicit Console(Host& host);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen output (rules in screen.h).
  void print_string(std::string_view text, bool ends_line);
  void check_print_fit(std::string_view text);
  void clear_screen();
  void set_colour(int foreground, int background);
  void locate_cursor(int row, int column);
  int get_cursor_row() const;
  int get_cursor_column() const;
  int get_page_width() const { return kColumns; }

  // Pages and display.
  void copy_page(int from, int to);
  // Shows page 0 now and switches automatic display off; from then on only these calls change the
  // window, until `enable_auto_display`.
  void display_screen_now();
  void enable_auto_display();
  // Returns once 1000/passes ms have passed since the previous call's target (the first call at once);
  // a call more than 32 ms late restarts the schedule from now.
  void limit_frame_rate(int passes_per_second);

  // Keyboard.
  // The next character of the character key buffer (two for an extended key), or "" at once.
  std::string read_key_char();
  // The next key event (a press positive, a release negated), or 0 at once.
  int read_key_event();
  // Returns at the first key press after the call, any key; takes no key.
  void sleep_until_key();

  // Clock: local time of day in seconds, rounded to `step`; back to 0 at midnight.
  double get_seconds_since_midnight(double step);

  // Blanks row 25 and writes "Press any key to continue" there, discards the waiting characters, turns
  // automatic display on, waits for a new key and ends the program with status 0.
  [[noreturn]] void end_program();

  // --- The host's side ---
  KeyStores& keys() { return keys_; }
  // A copy of page 0 and its version, taken under the screen lock.
  Page visible_page(std::uint64_t* version = nullptr) const;
  // For automatic display: copies page 0 into `out` when automatic display is on and page 0 changed
  // since `version` (which it then updates); returns whether it copied.
  bool take_auto_frame(Page& out, std::uint64_t& version) const;
  bool auto_display() const { return auto_display_.load(); }
  // Pause: the program thread stops at its next wait until `resume`.
  void suspend();
  void resume();
  bool suspended() const { return suspended_.load(); }
  // Cursor state for tests of the print rules.
  bool held_at_line_end() const;

 private:
  // Every wait passes here: it unwinds the program thread once the program is told to stop, and holds
  // it while the program is suspended.
  void checkpoint();
  template <class Change>
  void change_screen(Change change);

  Host& host_;
  KeyStores keys_;
  mutable std::mutex screen_mutex_;
  Screen screen_;
  std::uint64_t version_ = 1;
  std::atomic<bool> auto_display_{true};
  std::atomic<bool> suspended_{false};
  int empty_polls_ = 0;
  bool frame_scheduled_ = false;
  double frame_target_ms_ = 0;
};

}  // namespace console
