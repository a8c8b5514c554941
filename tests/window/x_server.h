// An X server of the test's own: Xvfb on a free display number from 70 up, its screen 640x400 in 24-bit
// colour (the window's size, so that full screen keeps the picture at one pixel a pixel), key repeat off.
#pragma once

#include <memory>
#include <string>

#include "tests/window/child_process.h"

struct _XDisplay;

namespace gloom_test {

class XServer {
 public:
  // Starts the server and waits until it answers; throws ProcessError when no server comes up.
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // The display name, such as ":57".
  const std::string& name() const { return name_; }
  // DISPLAY for the server's clients.
  std::string display_variable() const { return "DISPLAY=" + name_; }
  // The test's own connection.
  _XDisplay* connection() const { return connection_; }

 private:
  std::string name_;
  std::unique_ptr<ChildProcess> server_;
  _XDisplay* connection_ = nullptr;
};

// ":N" for display number N.
std::string display_name(int number);

// A display number from 70 up that no server holds now (no lock file, no socket).
int free_display_number(int from);

}  // namespace gloom_test
