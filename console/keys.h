// Keys as the runtime stores them, and the two key stores: the key-event queue and the character key
// buffer. The window side presses and releases; the program thread reads.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace console {

// One key as the keyboard gives it: its event code (positive; a release is stored negated) and the
// characters it yields: one for a character key, two (0, then the scan code) for an extended key, none
// for a lone Shift, Ctrl, Alt or lock key.
struct Key {
  int code = 0;
  std::string chars;
};

namespace keys {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
// Event codes of extended keys are their scan code times 256.
constexpr int kExtendedBase = 256;
// Event codes of the lone modifier and lock keys.
constexpr int kLeftShift = 0x10001;
constexpr int kRightShift = 0x10002;
constexpr int kLeftCtrl = 0x10003;
constexpr int kRightCtrl = 0x10004;
constexpr int kLeftAlt = 0x10005;
constexpr int kRightAlt = 0x10006;
constexpr int kCapsLock = 0x10007;
constexpr int kNumLock = 0x10008;
constexpr int kScrollLock = 0x10009;

// PC scan codes of the extended keys.
constexpr std::uint8_t kScanF1 = 59;  // F1 to F10 are 59 to 68
constexpr std::uint8_t kScanF11 = 133;
constexpr std::uint8_t kScanF12 = 134;
constexpr std::uint8_t kScanHome = 71;
constexpr std::uint8_t kScanUp = 72;
constexpr std::uint8_t kScanPageUp = 73;
constexpr std::uint8_t kScanLeft = 75;
constexpr std::uint8_t kScanRight = 77;
constexpr std::uint8_t kScanEnd = 79;
constexpr std::uint8_t kScanDown = 80;
constexpr std::uint8_t kScanPageDown = 81;
constexpr std::uint8_t kScanInsert = 82;
constexpr std::uint8_t kScanDelete = 83;

// A key that yields one character (letters, digits, punctuation, blank, Enter as 13, Backspace as 8).
Key character(char ch);
// An extended key: arrows, function keys and the like.
Key extended(std::uint8_t scan_code);
// A lone modifier or lock key: an event, no character.
Key modifier(int code);
}  // namespace keys

class KeyStores {
 public:
  static constexpr int kEventSlots = 8192;  // holds at most kEventSlots - 1 events
  static constexpr int kCharCapacity = 15;

  // Window side. A press enters the event queue; one that yields characters also enters the character
  // buffer, unless it is full. Every press ends a pending wait for a key press.
  void press(const Key& key);
  void release(const Key& key);

  // Program side; neither waits.
  int read_key_event();
  std::string read_key_char();
  void discard_chars();
  bool has_char() const;

  // Presses counted since start, for waits on "a key press after now".
  std::uint64_t presses() const;

  // Wait up to `timeout` for a character in the buffer, or for a press after `since`; both also end
  // when `wake` is called.
  void wait_for_char(std::chrono::microseconds timeout);
  void wait_for_press_after(std::uint64_t since, std::chrono::microseconds timeout);
  // Ends every wait in progress (the program is told to stop, or is suspended or resumed).
  void wake();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool wake_ = false;

  std::array<int, kEventSlots> events_{};
  int event_head_ = 0;  // oldest
  int event_tail_ = 0;  // next free
  std::array<std::string, kCharCapacity> chars_{};
  int char_head_ = 0;
  int char_count_ = 0;
  std::uint64_t presses_ = 0;

  void push_event(int code);
};

}  // namespace console
