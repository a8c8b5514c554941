/*
 * Plays a list of timed key presses and actions against a console on a virtual clock. The script
 * methods append steps at a growing script time; the program's sleeps, polls and waits then move
 * the clock through advance_to, which runs the due steps on the same thread. Once no step or
 * script time is left, a further wait sets the stop flag and notes where it happened. attach must
 * have set the console before a step runs.
 */
#include "console/scripted_host.h"

#include <algorithm>

namespace console {

namespace {
// An empty key poll costs this much virtual time until the poller settles into waiting.
constexpr double kYieldMs = 0.01;
constexpr int kPollsBeforeWaiting = 4;
}  // namespace

void ScriptedHost::schedule(std::function<void(Console&)> action) {
  steps_.push_back(Step{script_ms_, std::move(action)});
}

ScriptedHost& ScriptedHost::wait(double ms) {
  script_ms_ += ms;
  return *this;
}

ScriptedHost& ScriptedHost::press(const Key& key) {
  schedule([key](Console& c) { c.keys().press(key); });
  return *this;
}

ScriptedHost& ScriptedHost::release(const Key& key) {
  schedule([key](Console& c) { c.keys().release(key); });
  return *this;
}

// With the defaults, a tap at 0 ms releases at 30 and lets the next step start at 70.
ScriptedHost& ScriptedHost::tap(const Key& key, double hold_ms, double gap_ms) {
  press(key);
  wait(hold_ms);
  release(key);
  return wait(gap_ms);
}

ScriptedHost& ScriptedHost::type(std::string_view text) {
  for (char ch : text) {
    // Enter is character 13, so a newline has to become a carriage return.
    if (ch == '\n') ch = '\r';
    tap(keys::character(ch));
  }
  return *this;
}

ScriptedHost& ScriptedHost::at_this_point(std::function<void(Console&)> action) {
  schedule(std::move(action));
  return *this;
}

void ScriptedHost::advance_to(double ms) {
  while (!steps_.empty() && steps_.front().at_ms <= ms) {
    // Taken off the queue before it runs, so an action that leads back here cannot run the same
    // step twice.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    now_ms_ = std::max(now_ms_, step.at_ms);
    step.action(*console_);
  }
  now_ms_ = std::max(now_ms_, ms);
}

void ScriptedHost::jump_to_next_step(const char* where) {
  if (steps_.empty()) {
    // A trailing wait(500) is played out first; only the next wait after it stops the run.
    if (now_ms_ < script_ms_) {  // the script still lets time pass
      advance_to(script_ms_);
      return;
    }
    stop_ = true;
    stopped_in_ = where;
    return;
  }
  advance_to(steps_.front().at_ms);
}

void ScriptedHost::sleep_ms(double ms) {
  if (steps_.empty() && now_ms_ >= script_ms_) {
    stop_ = true;
    stopped_in_ = "sleep";
    return;
  }
  advance_to(now_ms_ + ms);
}

void ScriptedHost::idle_poll(int streak) {
  // Streaks below 4 cost 0.01 ms each. Without the jump, a key 1000 ms away would take 100000
  // polls.
  if (streak < kPollsBeforeWaiting) {
    advance_to(now_ms_ + kYieldMs);
  } else {
    jump_to_next_step("key wait");
  }
}

void ScriptedHost::wait_key_press(std::uint64_t) { jump_to_next_step("key press wait"); }

void ScriptedHost::present(const Page& page, std::uint64_t version) {
  // Older frames are ignored; one with the same version is shown and counted again.
  if (version < shown_version_) return;
  shown_ = page;
  shown_version_ = version;
  ++frames_presented_;
}

void ScriptedHost::end(int status) {
  exit_status_ = status;
  stopped_in_ = "end";
  stop_ = true;
}

RunResult ScriptedHost::run(const std::function<void(Console&)>& program) {
  Console console(*this);
  try {
    // ProgramStopped is a normal end, and the result is still filled in; other exceptions reach
    // the caller.
    program(console);
  } catch (const ProgramStopped&) {
  }
  RunResult result;
  result.exit_status = exit_status_;
  result.stopped_in = stopped_in_;
  result.page0 = console.visible_page();
  result.screen = console.auto_display() ? result.page0 : shown_;
  result.elapsed_ms = now_ms_;
  result.frames_presented = frames_presented_;
  // The console is local to this call, so the pointer must not outlast it.
  console_ = nullptr;
  return result;
}

}  // namespace console
