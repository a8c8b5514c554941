/*
 * Drives the game from outside: it runs as a child process, gets its keys through xdotool, and is
 * read by decoding xwd screenshots. The constructor returns only once the window is found, moved,
 * readable and focused, which the other methods rely on. Each wait is a polling loop with a short
 * pause between rounds. A wait that fails ends in fail, which reports the last screen decoded,
 * kept in last_, and the game's standard error.
 */
#include "tests/window/game_window.h"

#include <X11/Xlib.h>

#include <sstream>
#include <thread>

namespace gloom_test {

namespace {

constexpr auto kPollGap = std::chrono::milliseconds(15);
constexpr int kTypingDelayMs = 40;

std::vector<std::string> words_of(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::string game_binary() { return GLOOM_GAME_BINARY; }

EnvironmentChanges game_environment(const XServer& server) {
  EnvironmentChanges changes = {server.display_variable()};
#ifdef GLOOM_GAME_PRELOAD
  // The macro must be a string literal, since it is joined to the name at compile time.
  changes.push_back("LD_PRELOAD=" GLOOM_GAME_PRELOAD);
#endif
  return changes;
}

std::string sanitizer_report(const std::string& error_output) {
  // The signs are tried in this order, so the report starts at the first listed sign that occurs,
  // not at the earliest in the text. At most 4000 characters are kept, and no sign gives an empty
  // string.
  for (const char* sign : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "WARNING: ThreadSanitizer",
                           "ThreadSanitizer:", "runtime error:", "UndefinedBehaviorSanitizer"}) {
    if (const auto at = error_output.find(sign); at != std::string::npos)
      return error_output.substr(at, 4000);
  }
  return {};
}

// The game starts in the initializer list. If the constructor throws later, the member game_ is
// still destroyed, and that stops the process.
GameWindow::GameWindow(XServer& server) : server_(server), game_({game_binary()}, game_environment(server)) {
  // One deadline covers both loops: finding the window and getting its first readable picture.
  const auto until = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    // Checked in each round, so a game that ends early fails at once and not after the full
    // patience.
    if (const auto status = game_.exit_status()) {
      fail("its window to open", "the game ended with status " + std::to_string(*status));
    }
    const CommandResult found = run_command({"xdotool", "search", "--onlyvisible", "--name", "^Untitled$"},
                                            {server_.display_variable()});
    // A failed or empty search is normal until the window is mapped. The output may list several
    // ids, and the first is taken.
    if (found.status == 0 && !found.output.empty()) {
      window_ = words_of(found.output).front();
      break;
    }
    if (std::chrono::steady_clock::now() >= until) fail("its window to open", "no window \"Untitled\"");
    std::this_thread::sleep_for(kPollGap);
  }
  // With no window manager the window maps at (-1,-1), and pictures of it come out 639x399 until it moves.
  xdotool({"windowmove", window_, "0", "0"});
  // Until the game has repainted the strips that the move uncovered, they may show anything.
  for (;;) {
    try {
      // Only a probe: the decoded screen is dropped. A DecodeError means trying again, while a
      // failure of xwd itself leaves the constructor.
      screen();
      break;
    } catch (const DecodeError& error) {
      if (std::chrono::steady_clock::now() >= until) fail("the window at (0,0)", error.what());
    }
    if (const auto status = game_.exit_status()) {
      fail("the window at (0,0)", "the game ended with status " + std::to_string(*status));
    }
    std::this_thread::sleep_for(kPollGap);
  }
  // Waits for the focus to arrive, as keys sent before that could miss the window.
  xdotool({"windowfocus", "--sync", window_});
}

GameWindow::~GameWindow() = default;

DecodedScreen GameWindow::screen() {
  const CommandResult shot = run_command({"xwd", "-id", window_, "-silent"}, {server_.display_variable()});
  if (shot.status != 0) throw ProcessError("xwd failed: " + shot.error_output);
  const RgbImage image = read_xwd(shot.output);
  // Set only after a successful decode, so a bad picture leaves the last readable screen for fail
  // to show.
  last_ = decoder_.decode(image);
  return *last_;
}

DecodedScreen GameWindow::wait_for(const std::string& what,
                                   const std::function<bool(const DecodedScreen&)>& holds) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    if (const auto status = game_.exit_status()) {
      fail(what, "the game ended with status " + std::to_string(*status));
    }
    std::optional<DecodedScreen> shown;
    try {
      shown = screen();
    } catch (const DecodeError& error) {
      // Only the window's size may be wrong at first, before it has moved; a cell that matches nothing
      // fails the test.
      if (std::string(error.what()).find("not 640x400") == std::string::npos) throw;
    }
    // A picture of the wrong size leaves shown empty, and the condition is not asked about it.
    if (shown && holds(*shown)) return *shown;
    // The deadline comes after the check, so the condition is tried on a fresh picture before the
    // wait gives up.
    if (std::chrono::steady_clock::now() >= until) fail(what, "not within the time bound");
    std::this_thread::sleep_for(kPollGap);
  }
}

void GameWindow::expect_stays(const std::string& what, const std::function<bool(const DecodedScreen&)>& holds,
                              std::chrono::milliseconds span) {
  const auto until = std::chrono::steady_clock::now() + span;
  // The body runs first, so even a span of zero checks one screenshot.
  do {
    if (!holds(screen())) fail(what, "it changed");
    std::this_thread::sleep_for(kPollGap);
  } while (std::chrono::steady_clock::now() < until);
}

void GameWindow::type(std::string_view text) {
  // The "--" ends the options, so text that begins with a dash is typed and not parsed.
  xdotool({"type", "--delay", std::to_string(kTypingDelayMs), "--", std::string(text)});
}

void GameWindow::key(std::string_view keys) {
  std::vector<std::string> args = {"key", "--delay", std::to_string(kTypingDelayMs), "--"};
  // Blanks separate the presses: "shift alt+Return" is two, the second a chord.
  for (std::string& word : words_of(keys)) args.push_back(std::move(word));
  xdotool(std::move(args));
}

void GameWindow::request_close() {
  Display* display = server_.connection();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window_);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 makes the data a list of longs: the protocol wanted, then a timestamp.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the X server sends the event to the client that created the window,
  // which is the game.
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  // XSendEvent may only queue the request; the sync pushes it out and waits until the server has
  // handled it.
  XSync(display, False);
}

std::optional<int> GameWindow::wait_for_exit(std::chrono::milliseconds bound) {
  return game_.wait_for_exit(bound);
}

void GameWindow::xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  const CommandResult result = run_command(args, {server_.display_variable()});
  // After the insert, args[1] is the subcommand, so a message reads "windowmove failed: ...".
  if (result.status != 0) throw ProcessError(args[1] + " failed: " + result.error_output);
}

void GameWindow::fail(const std::string& what, const std::string& detail) {
  std::string message = "waiting for " + what + ": " + detail;
  if (last_) message += "\nthe last screen:\n" + last_->dump();
  message += "the game's standard error:\n" + game_.error_output();
  throw std::runtime_error(message);
}

}  // namespace gloom_test
