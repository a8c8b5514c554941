// What a key of the window does: a key for the key stores, or one of the runtime's own shortcuts.
// freeglut reports most keys; Pause, Break, Caps Lock and Scroll Lock it passes over, so the window host
// sees those over an X connection of its own. Pure functions of the reported key; no window needed.
#pragma once

#include "console/keys.h"

namespace console {

struct KeyAction {
  enum class Kind {
    kNone,              // a key the runtime has no use for
    kKey,               // `key` enters the key stores
    kToggleFullScreen,  // Alt+Enter
    kSuspend,           // Pause
    kEndProgram,        // Ctrl+Break
  };
  Kind kind = Kind::kNone;
  Key key;
};

// A key from freeglut's keyboard callback (`ch`) or special callback (`glut_key`, a GLUT_KEY_ code), with
// glutGetModifiers() of that moment.
KeyAction translate_glut_char(unsigned char ch, int glut_modifiers);
KeyAction translate_glut_special(int glut_key, int glut_modifiers);
// A key seen over the host's own X connection: the keysym at the key's first level, and whether Ctrl is
// held. Keys that freeglut reports come out as kNone here, so no key is taken twice.
KeyAction translate_x_key(unsigned long keysym, bool ctrl_held);

// What a press does, given whether the program is suspended. While suspended, the first press of a key
// the runtime knows only resumes the program; Ctrl+Break ends it all the same.
enum class PressEffect { kNothing, kStore, kToggleFullScreen, kSuspend, kResume, kEndProgram };
PressEffect press_effect(KeyAction::Kind kind, bool suspended);

// Only releases of keys for the key stores enter the key-event queue.
inline bool release_is_stored(KeyAction::Kind kind) { return kind == KeyAction::Kind::kKey; }

}  // namespace console
