// What the runtime needs from the machine it runs on: time, waiting, showing a frame and ending.
// The window host does these for real; the scripted host of the tests does them on a virtual clock.
#pragma once

#include <cstdint>

#include "console/page.h"

namespace console {

class Console;

class Host {
 public:
  virtual ~Host() = default;

  // Called once by the console that runs on this host, from its constructor.
  virtual void attach(Console& console) = 0;
  // Milliseconds since the runtime started; never goes back.
  virtual double elapsed_ms() = 0;
  // Local time of day when the runtime started, in seconds since midnight.
  virtual double start_seconds_since_midnight() = 0;
  // Sleeps for up to `ms`; returns early once the program is told to stop.
  virtual void sleep_ms(double ms) = 0;
  // An empty poll of the character key buffer, the `streak`-th in a row: gives up the processor, and
  // after a few may wait for a key (returning as soon as one arrives or the program is told to stop).
  virtual void idle_poll(int streak) = 0;
  // Waits until a key press after the `since`-th one, or until the program is told to stop.
  virtual void wait_key_press(std::uint64_t since) = 0;
  // Shows `page` now, as the frame of page version `version`; a newer frame is never replaced by an
  // older one.
  virtual void present(const Page& page, std::uint64_t version) = 0;
  // The program ends with `status`; the console unwinds the program thread after this returns.
  virtual void end(int status) = 0;
  // True once the program is told to stop (window closed, Ctrl+Break, end of a test script).
  virtual bool stop_requested() = 0;
};

}  // namespace console
