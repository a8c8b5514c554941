// The game binary running in a test's X server, as a player meets it: its window found by the caption
// "Untitled", moved to (0,0) and given the keyboard focus; keys typed with xdotool; the screen read back
// from xwd screenshots of the window.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/window/child_process.h"
#include "tests/window/screen_decoder.h"
#include "tests/window/x_server.h"

namespace gloom_test {

// How long a wait for the game may last before the test gives up: far above what any step takes, even
// in a sanitizer build with other tests beside it.
constexpr auto kPatience = std::chrono::seconds(30);

class GameWindow {
 public:
  // Starts the game on `server` and waits until its window can be typed at and read.
  explicit GameWindow(XServer& server);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // One screenshot, decoded.
  DecodedScreen screen();
  // Takes screenshots until `holds` is true of one, and returns it. Throws, with the last screen, when
  // the game ends or `kPatience` runs out first.
  DecodedScreen wait_for(const std::string& what, const std::function<bool(const DecodedScreen&)>& holds);
  // Takes screenshots for `span`; throws when one of them does not satisfy `holds`.
  void expect_stays(const std::string& what, const std::function<bool(const DecodedScreen&)>& holds,
                    std::chrono::milliseconds span);

  // Types text (letters in the case given) or presses keys by their X names ("Return", "shift",
  // "alt+Return").
  void type(std::string_view text);
  void key(std::string_view keys);
  // Asks the window to close as a window manager does: a WM_DELETE_WINDOW message.
  void request_close();

  // Waits for the game to end; nullopt when it still runs after `bound`.
  std::optional<int> wait_for_exit(std::chrono::milliseconds bound = kPatience);
  // What the game wrote to standard error.
  std::string error_output() { return game_.error_output(); }

 private:
  void xdotool(std::vector<std::string> args);
  [[noreturn]] void fail(const std::string& what, const std::string& detail);

  XServer& server_;
  ChildProcess game_;
  std::string window_;  // the window's id, in decimal
  ScreenDecoder decoder_;
  std::optional<DecodedScreen> last_;
};

// The game binary that this suite tests, and the environment it runs with on `server`.
std::string game_binary();
EnvironmentChanges game_environment(const XServer& server);

// Sanitizer reports in a process's standard error, if any.
std::string sanitizer_report(const std::string& error_output);

}  // namespace gloom_test
