/*
 * Passes keys from the window side to the program thread through two rings guarded by one mutex. A
 * press queues its code, stores its characters as one slot and raises the press count; a release
 * queues only the negated code. Reads return at once, with 0 or an empty string when nothing is
 * stored, while the timed waits sleep on the shared condition variable.
 */
#include "console/keys.h"

namespace console {

namespace keys {
// The unsigned cast keeps bytes above 127 positive, since a negative code means a release.
Key character(char ch) { return Key{static_cast<unsigned char>(ch), std::string(1, ch)}; }
Key extended(std::uint8_t scan_code) {
  // Braces give a two-character string: scan code 72 yields code 18432 and the characters 0 and
  // 72.
  return Key{scan_code * kExtendedBase, std::string{'\0', static_cast<char>(scan_code)}};
}
Key modifier(int code) { return Key{code, {}}; }
}  // namespace keys

void KeyStores::push_event(int code) {
  // One slot stays unused so that head == tail means empty. With head 0 and tail 8191, next is 0
  // and head moves to 1.
  const int next = (event_tail_ + 1) % kEventSlots;
  if (next == event_head_) event_head_ = (event_head_ + 1) % kEventSlots;  // full: drop the oldest
  events_[event_tail_] = code;
  event_tail_ = next;
}

void KeyStores::press(const Key& key) {
  {
    std::lock_guard lock(mutex_);
    push_event(key.code);
    // A full buffer loses only the characters; the event and the press count still go in.
    if (!key.chars.empty() && char_count_ < kCharCapacity) {
      chars_[(char_head_ + char_count_) % kCharCapacity] = key.chars;
      ++char_count_;
    }
    ++presses_;
  }
  changed_.notify_all();
}

void KeyStores::release(const Key& key) {
  {
    std::lock_guard lock(mutex_);
    push_event(-key.code);
  }
  changed_.notify_all();
}

int KeyStores::read_key_event() {
  std::lock_guard lock(mutex_);
  if (event_head_ == event_tail_) return 0;
  const int code = events_[event_head_];
  event_head_ = (event_head_ + 1) % kEventSlots;
  return code;
}

std::string KeyStores::read_key_char() {
  std::lock_guard lock(mutex_);
  if (char_count_ == 0) return {};
  std::string chars = std::move(chars_[char_head_]);
  char_head_ = (char_head_ + 1) % kCharCapacity;
  --char_count_;
  return chars;
}

void KeyStores::discard_chars() {
  std::lock_guard lock(mutex_);
  char_head_ = 0;
  char_count_ = 0;
}

bool KeyStores::has_char() const {
  std::lock_guard lock(mutex_);
  return char_count_ > 0;
}

std::uint64_t KeyStores::presses() const {
  std::lock_guard lock(mutex_);
  return presses_;
}

void KeyStores::wait_for_char(std::chrono::microseconds timeout) {
  std::unique_lock lock(mutex_);
  // A wake sent before the wait began is still pending here and ends it at once.
  changed_.wait_for(lock, timeout, [&] { return wake_ || char_count_ > 0; });
  wake_ = false;
}

void KeyStores::wait_for_press_after(std::uint64_t since, std::chrono::microseconds timeout) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout, [&] { return wake_ || presses_ > since; });
  wake_ = false;
}

void KeyStores::wake() {
  {
    std::lock_guard lock(mutex_);
    wake_ = true;
  }
  changed_.notify_all();
}

}  // namespace console
