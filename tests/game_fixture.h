// Runs the whole game through the scripted host: a script of keys on a virtual clock, then the screen
// as the window would show it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/scripted_host.h"
#include "game/game.h"

namespace gloom_test {

class GameTest : public ::testing::Test {
 protected:
  // The script; every test starts from a fresh game.
  console::ScriptedHost host;

  // Leaves the introduction with a key, as a player would after reading it.
  console::ScriptedHost& start() { return host.wait(500).tap(console::keys::character(' ')); }
  // Plays the script through; the game runs until it ends or the script is used up.
  console::RunResult play();

  // Rows of the shown screen without trailing blanks, counted from 1.
  static std::string row(const console::RunResult& result, int r) { return result.screen.row_trimmed(r); }
  static std::vector<std::string> rows(const console::RunResult& result, int first, int last);
  // The whole shown screen, one line a row, for failure messages.
  static std::string dump(const console::RunResult& result);
  // A script action that copies page 0 into `page` at that point of the script.
  static std::function<void(console::Console&)> sample_into(console::Page& page);
};

}  // namespace gloom_test
