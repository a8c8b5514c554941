#include "console/window/frame_slots.h"

#include <thread>

namespace console {

FrameSlots::FrameSlots() : frames_(std::make_unique<Frame[]>(kSlots)) {}

int FrameSlots::begin_frame(std::uint64_t version) {
  for (;;) {
    std::array<std::uint64_t, kSlots> seen;
    for (int slot = 0; slot < kSlots; ++slot) {
      seen[slot] = words_[slot].load(std::memory_order_acquire);
      if (state_of(seen[slot]) != kFree && version_of(seen[slot]) >= version) return kNone;
    }
    // A free slot first; else a ready frame that is older and not yet shown.
    for (State wanted : {kFree, kReady}) {
      for (int slot = 0; slot < kSlots; ++slot) {
        if (state_of(seen[slot]) != wanted) continue;
        if (words_[slot].compare_exchange_strong(seen[slot], word(kWriting, version),
                                                 std::memory_order_acquire)) {
          return slot;
        }
      }
    }
    // Another thread changed a slot between the look and the exchange: look again.
    std::this_thread::yield();
  }
}

void FrameSlots::finish_frame(int slot) {
  const std::uint64_t version = version_of(words_[slot].load(std::memory_order_relaxed));
  words_[slot].store(word(kReady, version), std::memory_order_release);
}

int FrameSlots::take_newest() {
  for (;;) {
    int newest = kNone;
    std::uint64_t newest_word = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
      const std::uint64_t w = words_[slot].load(std::memory_order_acquire);
      if (state_of(w) != kReady) continue;
      if (version_of(w) <= displayed_version_) {
        // Finished after a newer frame went on display: it will never be shown.
        std::uint64_t expected = w;
        words_[slot].compare_exchange_strong(expected, word(kFree, 0), std::memory_order_acq_rel);
      } else if (newest == kNone || version_of(w) > version_of(newest_word)) {
        newest = slot;
        newest_word = w;
      }
    }
    if (newest == kNone) return kNone;
    if (!words_[newest].compare_exchange_strong(newest_word, word(kOnDisplay, version_of(newest_word)),
                                                std::memory_order_acquire)) {
      continue;  // a builder took it back for a newer frame
    }
    if (displayed_ != kNone) words_[displayed_].store(word(kFree, 0), std::memory_order_release);
    displayed_ = newest;
    displayed_version_ = version_of(newest_word);
    return newest;
  }
}

}  // namespace console
