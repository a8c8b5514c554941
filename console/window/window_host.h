// The real host: a freeglut window that shows page 0, takes the keyboard, and runs the program.
//
// Threads: the program runs on the program thread; freeglut's event loop, all keyboard callbacks and all
// drawing run on the main thread; the refresh thread builds a frame of page 0 about every 33 ms while
// automatic display is on and the page changed, and takes the keys freeglut passes over. Frames reach
// the main thread through FrameSlots, and an eventfd wakes it for each; it copies the rows that changed
// to the window at once. While the program waits (for a key,
// or in a sleep of a refresh period or more) or automatic display is off, the refresh thread has nothing
// to show and looks only every 250 ms; it shows page 0 at once when a wait begins, and keeps its 33 ms
// pace again from the program's next step with automatic display on.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "console/console.h"
#include "console/frame.h"
#include "console/window/frame_slots.h"
#include "console/window/key_translation.h"

struct _XDisplay;

namespace console {

class FrameView;
class KeyLink;

class WindowHost : public Host {
 public:
  WindowHost();
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens the 640x400 window "Untitled" (freeglut takes its standard options from the command line, and
  // with no display to open it prints its message and ends the process with status 1), runs `program`
  // with a fresh console until it ends or the window is closed, and returns the exit status: the one the
  // program ended with, or 0 when the window was closed or Ctrl+Break pressed.
  int run(int& argc, char** argv, const std::function<void(Console&)>& program);

  // --- Host, called from the program thread ---
  void attach(Console& console) override { console_ = &console; }
  double elapsed_ms() override;
  double start_seconds_since_midnight() override { return start_seconds_; }
  void sleep_ms(double ms) override;
  void idle_poll(int streak) override;
  void wait_key_press(std::uint64_t since) override;
  void present(const Page& page, std::uint64_t version) override;
  void end(int status) override;
  bool stop_requested() override { return stop_.load(); }

 private:
  // Main thread: the event loop, and what freeglut calls back.
  void event_loop(_XDisplay* display);
  // Shows the newest frame, if there is a new one: its changed rows, or the whole window when
  // `whole_window`.
  void bring_window_up_to_date(bool whole_window);
  void on_reshape(int width, int height);
  // Main thread for freeglut's keys, refresh thread for those seen over the X link.
  void on_key(const KeyAction& action, bool pressed);

  // The refresh thread; `link` is its own connection for the keys freeglut passes over.
  void refresh_loop(KeyLink& link);
  // An eventfd's waiter wakes after `ring`; `drain` resets it.
  static void ring(int event_fd);
  static void drain(int event_fd);
  // Program thread: it begins to wait, or goes on with anything else.
  void program_waits();
  void program_runs();
  // Builds the frame of `version` into a free slot and wakes the main thread; any builder thread.
  void publish(FrameBuilder& builder, const Page& page, std::uint64_t version);
  // The program is to end: every wait ends, the program thread unwinds, the event loop returns.
  void request_stop();

  const std::chrono::steady_clock::time_point start_;
  const double start_seconds_;
  Console* console_ = nullptr;

  std::atomic<bool> stop_{false};
  std::atomic<int> exit_status_{0};
  std::mutex stop_mutex_;  // with stop_change_: sleeps end at once when stop_ is set
  std::condition_variable stop_change_;

  int main_signal_ = -1;     // an eventfd the event loop waits on beside freeglut's connection
  int refresh_signal_ = -1;  // an eventfd the refresh thread waits on beside the key link
  std::atomic<bool> refresh_quit_{false};
  std::atomic<bool> program_waiting_{false};
  std::atomic<bool> refresh_slow_{false};

  FrameSlots slots_;
  FrameBuilder program_builder_;  // the program thread's, for `present`
  std::unique_ptr<FrameView> view_;
};

}  // namespace console
