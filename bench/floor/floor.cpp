// The floor: the least a program can do that opens the game's window. The same 640x400 "Untitled"
// window, double-buffered RGBA with depth, GLEW set up, one frame drawn, then the event loop. The bench
// prints every figure of the game beside this program's.
//
// The frame is black with a green band where the introduction's rows stand, so a screenshot can tell
// when it is on screen. A key press redraws the frame with the band toggled: the least time from a key
// to a changed screen.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr int kCellHeight = 16;
constexpr int kBandTopRow = 3;  // rows count from 1 at the top
constexpr int kBandRows = 4;
constexpr float kGreen = 170.0f / 255.0f;

bool band_lit = true;

void draw() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (band_lit) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHeight - (kBandTopRow - 1 + kBandRows) * kCellHeight, kWidth, kBandRows * kCellHeight);
    glClearColor(0, kGreen, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  glutSwapBuffers();
}

void toggle_band() {
  band_lit = !band_lit;
  glutPostRedisplay();
}

void key(unsigned char, int, int) { toggle_band(); }
void special_key(int, int, int) { toggle_band(); }

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasterizer would start a thread per core; one frame needs none. Whoever sets the
  // variable decides.
  setenv("LP_NUM_THREADS", "0", 0);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
  glutInitWindowSize(kWidth, kHeight);
  glutCreateWindow("Untitled");
  if (glewInit() != GLEW_OK) return 1;
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutDisplayFunc(draw);
  glutKeyboardFunc(key);
  glutSpecialFunc(special_key);
  glutMainLoop();
  return 0;
}
