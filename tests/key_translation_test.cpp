// From a key as freeglut or X reports it to what the runtime does with it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <X11/keysym.h>

#include <string>

#include "console/window/key_translation.h"

namespace {

using namespace console;
using Kind = KeyAction::Kind;

// Builds the failure text. Characters are printed as unsigned numbers, so a null or control
// character stays visible and 0xE9 shows as 233 on every platform.
std::string describe(const KeyAction& action) {
  std::string text = "kind " + std::to_string(static_cast<int>(action.kind)) + " code " +
                     std::to_string(action.key.code) + " chars";
  for (char ch : action.key.chars) text.append(1, ' ').append(std::to_string(static_cast<unsigned char>(ch)));
  return text;
}

// Compares kind, code and characters separately with non-fatal checks, so one wrong case reports
// every part that differs and the loops over case tables run on. The text in `what` tells the
// cases apart.
void expect_key(const KeyAction& action, const Key& expected, const std::string& what) {
  EXPECT_EQ(action.kind, Kind::kKey) << what << ": " << describe(action);
  EXPECT_EQ(action.key.code, expected.code) << what;
  EXPECT_EQ(action.key.chars, expected.chars) << what;
}

TEST(KeyTranslation, CharacterKeysEnterAsTheirCharacter) {
  struct Case {
    unsigned char ch;
    int modifiers;
  };
  // Modifiers matter here only in combination with Enter. Shift has already been applied to the
  // character when it arrives, and Ctrl+A comes as code 1, so each of these keys must pass through
  // unchanged.
  const Case cases[] = {
      {'a', 0}, {'Z', GLUT_ACTIVE_SHIFT}, {' ', 0}, {'7', 0}, {'~', GLUT_ACTIVE_SHIFT},
      {keys::kEnter, 0}, {keys::kBackspace, 0}, {keys::kTab, 0}, {keys::kEscape, 0},
      {1, GLUT_ACTIVE_CTRL},                 // Ctrl+A
      {keys::kEnter, GLUT_ACTIVE_CTRL},      // only Alt+Enter is the runtime's
      {'x', GLUT_ACTIVE_ALT}, {0xE9, 0},     // a Latin-1 letter from another layout
  };
  for (const Case& c : cases) {
    expect_key(translate_glut_char(c.ch, c.modifiers), keys::character(static_cast<char>(c.ch)),
               "char " + std::to_string(c.ch) + " modifiers " + std::to_string(c.modifiers));
  }
}

TEST(KeyTranslation, DeleteArrivesAsDelAndIsTheExtendedDeleteKey) {
  // The main Delete key comes through the character callback as code 127, the keypad one through
  // the special-key callback. Both must end up as the same extended key, or the program would see
  // two different Deletes.
  expect_key(translate_glut_char(127, 0), keys::extended(keys::kScanDelete), "Delete");
  expect_key(translate_glut_special(GLUT_KEY_DELETE, 0), keys::extended(keys::kScanDelete), "keypad Delete");
}

TEST(KeyTranslation, AltEnterTogglesFullScreen) {
  EXPECT_EQ(translate_glut_char(keys::kEnter, GLUT_ACTIVE_ALT).kind, Kind::kToggleFullScreen);
  // The modifiers are a bit mask, so Alt has to be tested as a bit. A comparison of the whole
  // value with GLUT_ACTIVE_ALT would miss Alt together with Shift.
  EXPECT_EQ(translate_glut_char(keys::kEnter, GLUT_ACTIVE_ALT | GLUT_ACTIVE_SHIFT).kind, Kind::kToggleFullScreen);
  EXPECT_EQ(translate_glut_char(0, 0).kind, Kind::kNone) << "no key of the PC gives code 0";
}

TEST(KeyTranslation, SpecialKeysBecomeExtendedKeysOrLoneModifiers) {
  struct Case {
    int glut_key;
    Key expected;
  };
  // The scan codes of F1 to F10 are consecutive from 59, which gives F5 = 59 + 4 = 63 and F10 = 59
  // + 9 = 68. F11 and F12 are given by their own constants instead of continuing that count.
  const Case cases[] = {
      {GLUT_KEY_F1, keys::extended(59)},          {GLUT_KEY_F5, keys::extended(63)},
      {GLUT_KEY_F10, keys::extended(68)},         {GLUT_KEY_F11, keys::extended(keys::kScanF11)},
      {GLUT_KEY_F12, keys::extended(keys::kScanF12)},
      {GLUT_KEY_UP, keys::extended(keys::kScanUp)}, {GLUT_KEY_DOWN, keys::extended(keys::kScanDown)},
      {GLUT_KEY_LEFT, keys::extended(keys::kScanLeft)}, {GLUT_KEY_RIGHT, keys::extended(keys::kScanRight)},
      {GLUT_KEY_PAGE_UP, keys::extended(keys::kScanPageUp)},
      {GLUT_KEY_PAGE_DOWN, keys::extended(keys::kScanPageDown)},
      {GLUT_KEY_HOME, keys::extended(keys::kScanHome)}, {GLUT_KEY_END, keys::extended(keys::kScanEnd)},
      {GLUT_KEY_INSERT, keys::extended(keys::kScanInsert)},
      {GLUT_KEY_SHIFT_L, keys::modifier(keys::kLeftShift)}, {GLUT_KEY_SHIFT_R, keys::modifier(keys::kRightShift)},
      {GLUT_KEY_CTRL_L, keys::modifier(keys::kLeftCtrl)}, {GLUT_KEY_CTRL_R, keys::modifier(keys::kRightCtrl)},
      {GLUT_KEY_ALT_L, keys::modifier(keys::kLeftAlt)}, {GLUT_KEY_ALT_R, keys::modifier(keys::kRightAlt)},
      {GLUT_KEY_NUM_LOCK, keys::modifier(keys::kNumLock)},
  };
  for (const Case& c : cases) {
    expect_key(translate_glut_special(c.glut_key, 0), c.expected, "special " + std::to_string(c.glut_key));
  }
  // The table compares against keys::modifier(), so a character wrongly added by that helper would
  // appear on both sides and go unnoticed. This check does not depend on the helper.
  EXPECT_TRUE(translate_glut_special(GLUT_KEY_SHIFT_L, 0).key.chars.empty()) << "a lone Shift yields no character";
  // Keys without a mapping and numbers that are no listed key must give kNone, not a key with a
  // made-up code.
  for (int unknown : {GLUT_KEY_BEGIN, GLUT_KEY_SUPER_L, GLUT_KEY_SUPER_R, 0, 99, 0x200}) {
    EXPECT_EQ(translate_glut_special(unknown, 0).kind, Kind::kNone) << unknown;
  }
}

// The second argument tells whether Ctrl is held. It turns Pause from suspending the program into
// ending it.
TEST(KeyTranslation, KeysSeenOverTheHostsOwnXConnection) {
  EXPECT_EQ(translate_x_key(XK_Pause, false).kind, Kind::kSuspend);
  EXPECT_EQ(translate_x_key(XK_Pause, true).kind, Kind::kEndProgram) << "Ctrl+Break is Ctrl on the Pause key";
  EXPECT_EQ(translate_x_key(XK_Break, true).kind, Kind::kEndProgram);
  expect_key(translate_x_key(XK_Caps_Lock, false), keys::modifier(keys::kCapsLock), "Caps Lock");
  expect_key(translate_x_key(XK_Scroll_Lock, false), keys::modifier(keys::kScrollLock), "Scroll Lock");
  // Keys that freeglut reports itself are not taken a second time.
  for (unsigned long keysym : {XK_a, XK_Return, XK_Delete, XK_Shift_L, XK_Num_Lock, XK_F1, XK_Up}) {
    // A keysym translated here as well as in the freeglut callbacks would enter the stores twice
    // for one press. Num Lock therefore gives nothing here, while Caps Lock and Scroll Lock above
    // do.
    EXPECT_EQ(translate_x_key(keysym, false).kind, Kind::kNone) << keysym;
  }
}

TEST(KeyTranslation, WhatAPressDoesAwakeAndSuspended) {
  // One kind of key with the effect of its press in both states. The bool passed to press_effect
  // is true while suspended.
  struct Case {
    Kind kind;
    PressEffect awake, suspended;
  };
  // While suspended, a key press has the effect kResume in place of kStore, and the full-screen
  // and suspend keys likewise only resume. Ending the program works in both states, and a key that
  // translates to nothing does not wake it.
  const Case cases[] = {
      {Kind::kKey, PressEffect::kStore, PressEffect::kResume},
      {Kind::kToggleFullScreen, PressEffect::kToggleFullScreen, PressEffect::kResume},
      {Kind::kSuspend, PressEffect::kSuspend, PressEffect::kResume},
      {Kind::kEndProgram, PressEffect::kEndProgram, PressEffect::kEndProgram},
      {Kind::kNone, PressEffect::kNothing, PressEffect::kNothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(press_effect(c.kind, false), c.awake) << static_cast<int>(c.kind);
    EXPECT_EQ(press_effect(c.kind, true), c.suspended) << static_cast<int>(c.kind);
    // Only ordinary keys have their release stored. A release of Pause or Alt+Enter would
    // otherwise leave a release event with no press before it.
    EXPECT_EQ(release_is_stored(c.kind), c.kind == Kind::kKey);
  }
}

}  // namespace
