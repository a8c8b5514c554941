// A headless host for tests: keys come from a script at virtual times, the clock is virtual and moves
// only when the program sleeps or yields, and the end of the program is recorded instead of exiting.
// The run stops when the script is used up and the program waits for more.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace console {

struct RunResult {
  std::optional<int> exit_status;  // set when the program ended through `end_program`
  std::string stopped_in;          // where the run stopped: "end", "key wait", "key press wait", "sleep"
  Page screen;                     // what the window shows: the last frame shown while automatic display
                                   // is off, else page 0
  Page page0;
  double elapsed_ms = 0;
  int frames_presented = 0;
};

class ScriptedHost : public Host {
 public:
  explicit ScriptedHost(double start_seconds_since_midnight = 12 * 3600.0)
      : start_seconds_(start_seconds_since_midnight) {}

  // --- The script, in virtual time: each step comes after the previous one. ---
  ScriptedHost& wait(double ms);
  ScriptedHost& press(const Key& key);
  ScriptedHost& release(const Key& key);
  // Press, hold, release, then a gap before the next step.
  ScriptedHost& tap(const Key& key, double hold_ms = 30, double gap_ms = 40);
  // Taps one key per character: '\n' is Enter, '\b' Backspace; letters as typed (upper case with Shift).
  ScriptedHost& type(std::string_view text);
  // A command: the text, then Enter.
  ScriptedHost& line(std::string_view text) { return type(text).type("\n"); }
  // An action at a virtual time, such as closing the window.
  ScriptedHost& at_this_point(std::function<void(Console&)> action);
  double script_time_ms() const { return script_ms_; }

  // Runs `program` on this thread with a fresh console until it ends or the script is used up.
  RunResult run(const std::function<void(Console&)>& program);

  // --- Host ---
  void attach(Console& console) override { console_ = &console; }
  double elapsed_ms() override { return now_ms_; }
  double start_seconds_since_midnight() override { return start_seconds_; }
  void sleep_ms(double ms) override;
  void idle_poll(int streak) override;
  void wait_key_press(std::uint64_t since) override;
  void present(const Page& page, std::uint64_t version) override;
  void end(int status) override;
  bool stop_requested() override { return stop_; }

 private:
  struct Step {
    double at_ms;
    std::function<void(Console&)> action;
  };
  void schedule(std::function<void(Console&)> action);
  // Moves the clock to `ms`, carrying out every step due by then.
  void advance_to(double ms);
  // Moves the clock to the next step, or stops the run when there is none.
  void jump_to_next_step(const char* where);

  double start_seconds_;
  double script_ms_ = 0;
  double now_ms_ = 0;
  std::deque<Step> steps_;
  Console* console_ = nullptr;
  bool stop_ = false;
  std::optional<int> exit_status_;
  std::string stopped_in_;
  Page shown_;
  std::uint64_t shown_version_ = 0;
  int frames_presented_ = 0;
};

}  // namespace console
