/*
 * Turns key reports from two sources, freeglut's callbacks and the host's own X connection, into
 * one KeyAction form, then decides what a press does. WindowHost::on_key receives the actions: a
 * press goes through press_effect, while a release skips it and counts only when its kind is kKey.
 * Nothing here keeps state, so both the main thread and the refresh thread may call in.
 */
#include "console/window/key_translation.h"

#include <GL/freeglut.h>
#include <X11/keysym.h>

namespace console {

namespace {

constexpr unsigned char kDeleteChar = 127;

KeyAction store(const Key& key) { return KeyAction{KeyAction::Kind::kKey, key}; }
// The key stays default-constructed; on_key reads it only for kKey.
KeyAction shortcut(KeyAction::Kind kind) { return KeyAction{kind, {}}; }

}  // namespace

KeyAction translate_glut_char(unsigned char ch, int glut_modifiers) {
  if (ch == 0) return {};  // Ctrl+Space and the like: no character of the PC keyboard
  if (ch == keys::kEnter && (glut_modifiers & GLUT_ACTIVE_ALT)) {
    return shortcut(KeyAction::Kind::kToggleFullScreen);
  }
  if (ch == kDeleteChar) return store(keys::extended(keys::kScanDelete));  // X gives Delete as DEL
  return store(keys::character(static_cast<char>(ch)));
}

// Modifiers are ignored: Shift+F1 gives the same key as F1.
KeyAction translate_glut_special(int glut_key, int /*glut_modifiers*/) {
  struct Extended {
    int glut_key;
    std::uint8_t scan_code;
  };
  static constexpr Extended kExtended[] = {
      {GLUT_KEY_F11, keys::kScanF11},         {GLUT_KEY_F12, keys::kScanF12},
      {GLUT_KEY_LEFT, keys::kScanLeft},       {GLUT_KEY_UP, keys::kScanUp},
      {GLUT_KEY_RIGHT, keys::kScanRight},     {GLUT_KEY_DOWN, keys::kScanDown},
      {GLUT_KEY_PAGE_UP, keys::kScanPageUp},  {GLUT_KEY_PAGE_DOWN, keys::kScanPageDown},
      {GLUT_KEY_HOME, keys::kScanHome},       {GLUT_KEY_END, keys::kScanEnd},
      {GLUT_KEY_INSERT, keys::kScanInsert},   {GLUT_KEY_DELETE, keys::kScanDelete},  // keypad Delete
  };
  struct Lone {
    int glut_key;
    int code;
  };
  static constexpr Lone kLone[] = {
      {GLUT_KEY_SHIFT_L, keys::kLeftShift}, {GLUT_KEY_SHIFT_R, keys::kRightShift},
      {GLUT_KEY_CTRL_L, keys::kLeftCtrl},   {GLUT_KEY_CTRL_R, keys::kRightCtrl},
      {GLUT_KEY_ALT_L, keys::kLeftAlt},     {GLUT_KEY_ALT_R, keys::kRightAlt},
      {GLUT_KEY_NUM_LOCK, keys::kNumLock},
  };
  // Relies on F1 to F10 being consecutive in both numberings: F4 is 3 past GLUT_KEY_F1, so it
  // becomes kScanF1 + 3. F11 and F12 go through the table instead.
  if (glut_key >= GLUT_KEY_F1 && glut_key <= GLUT_KEY_F10) {
    return store(keys::extended(static_cast<std::uint8_t>(keys::kScanF1 + (glut_key - GLUT_KEY_F1))));
  }
  for (const Extended& key : kExtended) {
    if (key.glut_key == glut_key) return store(keys::extended(key.scan_code));
  }
  for (const Lone& key : kLone) {
    if (key.glut_key == glut_key) return store(keys::modifier(key.code));
  }
  return {};  // keypad 5 without Num Lock, the Super keys
}

KeyAction translate_x_key(unsigned long keysym, bool ctrl_held) {
  switch (keysym) {
    case XK_Pause:
    case XK_Break:
      // KeyLink looks the keysym up at the key's first level, without regard to Ctrl, so the flag
      // and not the keysym tells Ctrl+Break from Pause.
      return shortcut(ctrl_held ? KeyAction::Kind::kEndProgram : KeyAction::Kind::kSuspend);
    case XK_Caps_Lock: return store(keys::modifier(keys::kCapsLock));
    case XK_Scroll_Lock: return store(keys::modifier(keys::kScrollLock));
    default: return {};
  }
}

// The order of the tests matters. Unknown keys drop out first, so they never resume a suspended
// program, and kEndProgram is tested before `suspended` so that it still works then. A second
// Pause arrives as kSuspend with `suspended` true and gives kResume.
PressEffect press_effect(KeyAction::Kind kind, bool suspended) {
  using Kind = KeyAction::Kind;
  if (kind == Kind::kNone) return PressEffect::kNothing;
  if (kind == Kind::kEndProgram) return PressEffect::kEndProgram;
  if (suspended) return PressEffect::kResume;
  switch (kind) {
    case Kind::kKey: return PressEffect::kStore;
    case Kind::kToggleFullScreen: return PressEffect::kToggleFullScreen;
    case Kind::kSuspend: return PressEffect::kSuspend;
    default: return PressEffect::kNothing;
  }
}

}  // namespace console
