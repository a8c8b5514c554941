// Gloomhallows: the window host runs the game and the process ends with its exit status.
#include "console/window/window_host.h"
#include "game/game.h"

int main(int argc, char** argv) {
  console::WindowHost host;
  return host.run(argc, argv, game::run_game);
}
