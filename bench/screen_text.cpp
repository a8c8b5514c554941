// Prints the text screen that an xwd screenshot of the game's 640x400 window shows, one row a line
// without trailing blanks, read back with the game's own font by the real-window suite's decoder. The
// bench uses it to make sure that each screen it measures is the one it meant to reach.
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/window/screen_decoder.h"
#include "tests/window/xwd_image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gloom_screen_text SHOT.xwd\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  try {
    const gloom_test::DecodedScreen screen = gloom_test::ScreenDecoder().decode(gloom_test::read_xwd(bytes.str()));
    for (const std::string& row : screen.rows()) std::cout << row << '\n';
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
