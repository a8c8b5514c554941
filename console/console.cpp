/*
 * Carries out the program thread's screen, keyboard and clock calls. Drawing calls go through
 * `change_screen`, which edits the screen under its lock and raises the version that frame takers
 * compare with. Frames leave either by `take_auto_frame`, while automatic display is on, or by
 * `display_screen_now`, which pushes one to the host. Calls that wait pass through `checkpoint`,
 * where a stop unwinds the program thread by exception and a suspension holds it.
 */
#include "console/console.h"

#include <algorithm>
#include <cmath>

namespace console {

namespace {
constexpr double kSecondsPerDay = 86400.0;
constexpr double kLateRestartMs = 32.0;
constexpr double kLongestFrameSleepMs = 9.0;
constexpr double kEndPromptPollMs = 100.0;
constexpr double kSuspendedPollMs = 10.0;
constexpr std::string_view kEndPrompt = "Press any key to continue";
}  // namespace

// The members are built before this body runs, so the host is handed a complete console.
Console::Console(Host& host) : host_(host) { host_.attach(*this); }

// The version rises even when the change leaves page 0 as it was, so a taker may copy an equal
// page but cannot miss a changed one. Drawing also ends a streak of empty polls.
template <class Change>
void Console::change_screen(Change change) {
  std::lock_guard lock(screen_mutex_);
  change(screen_);
  ++version_;
  empty_polls_ = 0;
}

void Console::print_string(std::string_view text, bool ends_line) {
  change_screen([&](Screen& s) { s.print_string(text, ends_line); });
}

void Console::check_print_fit(std::string_view text) {
  change_screen([&](Screen& s) { s.check_print_fit(text); });
}

void Console::clear_screen() {
  change_screen([](Screen& s) { s.clear_screen(); });
}

void Console::set_colour(int foreground, int background) {
  change_screen([&](Screen& s) {
    s.set_colour(static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background));
  });
}

void Console::locate_cursor(int row, int column) {
  change_screen([&](Screen& s) { s.locate_cursor(row, column); });
}

int Console::get_cursor_row() const {
  std::lock_guard lock(screen_mutex_);
  return screen_.cursor_row();
}

int Console::get_cursor_column() const {
  std::lock_guard lock(screen_mutex_);
  return screen_.cursor_column();
}

bool Console::held_at_line_end() const {
  std::lock_guard lock(screen_mutex_);
  return screen_.held_at_line_end();
}

void Console::copy_page(int from, int to) {
  change_screen([&](Screen& s) { s.copy_page(from, to); });
}

Page Console::visible_page(std::uint64_t* version) const {
  std::lock_guard lock(screen_mutex_);
  if (version) *version = version_;
  return screen_.visible_page();
}

bool Console::take_auto_frame(Page& out, std::uint64_t& version) const {
  // The flag is read under the screen lock, so a page taken here is never one drawn after
  // display_screen_now switched automatic display off.
  std::lock_guard lock(screen_mutex_);
  // `version_` starts at 1, so a caller that starts from 0 gets its first page before anything is
  // drawn.
  if (!auto_display_.load() || version_ == version) return false;
  out = screen_.visible_page();
  version = version_;
  return true;
}

void Console::display_screen_now() {
  checkpoint();
  Page frame;
  std::uint64_t version = 0;
  {
    std::lock_guard lock(screen_mutex_);
    auto_display_.store(false);
    frame = screen_.visible_page();
    version = version_;
  }
  // Presented after the lock is released, so a slow host does not hold up others that need the
  // screen.
  host_.present(frame, version);
}

void Console::enable_auto_display() {
  std::lock_guard lock(screen_mutex_);
  auto_display_.store(true);
}

void Console::limit_frame_rate(int passes_per_second) {
  checkpoint();
  const double period = 1000.0 / std::max(passes_per_second, 1);
  double now = host_.elapsed_ms();
  if (!frame_scheduled_) {
    frame_scheduled_ = true;
    frame_target_ms_ = now;
    return;
  }
  // The next target counts from the last target, not from now, so small delays do not add up. At
  // 20 passes with the last target at 1000, a call at 1070 returns at once and keeps 1050; one at
  // 1083 is past 1082 and restarts from 1083.
  const double target = frame_target_ms_ + period;
  if (now > target + kLateRestartMs) {
    frame_target_ms_ = now;
    return;
  }
  while (now < target) {
    // Short slices let `checkpoint` notice a suspension or stop during a long period.
    host_.sleep_ms(std::min(kLongestFrameSleepMs, target - now));
    checkpoint();
    now = host_.elapsed_ms();
  }
  frame_target_ms_ = target;
}

std::string Console::read_key_char() {
  checkpoint();
  std::string chars = keys_.read_key_char();
  if (!chars.empty()) {
    empty_polls_ = 0;
    return chars;
  }
  // A key that arrives during this wait is left for the next call; this one still returns "".
  host_.idle_poll(++empty_polls_);
  checkpoint();
  return chars;
}

int Console::read_key_event() {
  empty_polls_ = 0;  // a poller that also takes events is not idle
  return keys_.read_key_event();
}

void Console::sleep_until_key() {
  checkpoint();
  // Counted after the checkpoint, so a press made while suspended does not end the wait. The loop
  // covers host waits that return without a new press.
  const std::uint64_t since = keys_.presses();
  while (keys_.presses() <= since) {
    host_.wait_key_press(since);
    checkpoint();
  }
}

double Console::get_seconds_since_midnight(double step) {
  double seconds = host_.start_seconds_since_midnight() + host_.elapsed_ms() / 1000.0;
  seconds = std::fmod(seconds, kSecondsPerDay);
  if (step > 0) seconds = std::round(seconds / step) * step;
  // Rounding can reach the full day: 86399.7 with a step of 1 becomes 86400, returned as 0.
  return seconds >= kSecondsPerDay ? seconds - kSecondsPerDay : seconds;
}

void Console::end_program() {
  change_screen([](Screen& s) { s.write_bottom_row(kEndPrompt); });
  keys_.discard_chars();
  enable_auto_display();
  for (;;) {
    checkpoint();
    if (!keys_.read_key_char().empty()) break;
    host_.sleep_ms(kEndPromptPollMs);
  }
  // The host gets the status before the throw unwinds the program thread.
  host_.end(0);
  throw ProgramStopped{};
}

void Console::suspend() {
  // Set before the wake, so a thread that the wake releases finds the new state.
  suspended_.store(true);
  keys_.wake();
}

void Console::resume() {
  suspended_.store(false);
  keys_.wake();
}

void Console::checkpoint() {
  for (;;) {
    // Tested ahead of the suspension, so a suspended program can still be stopped.
    if (host_.stop_requested()) throw ProgramStopped{};
    if (!suspended_.load()) return;
    host_.sleep_ms(kSuspendedPollMs);
  }
}

}  // namespace console
