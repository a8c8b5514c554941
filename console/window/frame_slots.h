// Three frame images that pass finished frames from the threads that build them to the thread that shows
// them. Each slot has one atomic state word (free, being written, ready, on display) with the frame's page
// version in it; the word alone hands the slot over, so no lock is taken and no frame is seen half
// written. A frame never replaces a newer one. Up to two threads build (the refresh thread and the
// program thread), each holding at most one slot at a time, and one thread shows: so one slot is always
// free or ready to be taken back.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "console/frame.h"

namespace console {

// A frame: its image and the page it shows, so that the next frame built in its slot and the display
// can tell which rows changed.
struct Frame {
  FrameImage image;
  Page page;
  bool shows_page = false;  // false until the slot's first frame is built
};

class FrameSlots {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kNone = -1;

  FrameSlots();

  // Builder side. A slot to build the frame of page version `version` in (marked as being written), or
  // kNone when a frame at least as new is already on display, ready or being built. A ready frame older
  // than `version` that has not been shown yet may be taken for it.
  int begin_frame(std::uint64_t version);
  Frame& frame(int slot) { return frames_[slot]; }
  // Marks the frame of `begin_frame` ready to show.
  void finish_frame(int slot);

  // Display side, one thread only. Puts the newest ready frame newer than the one on display on display
  // and gives the previous one back; returns its slot, or kNone when there is nothing newer.
  int take_newest();
  const Frame& frame(int slot) const { return frames_[slot]; }
  std::uint64_t version_on_display() const { return displayed_version_; }

 private:
  enum State : std::uint64_t { kFree = 0, kWriting = 1, kReady = 2, kOnDisplay = 3 };
  static constexpr std::uint64_t kStateBits = 2;
  static constexpr std::uint64_t word(State state, std::uint64_t version) {
    return version << kStateBits | state;
  }
  static State state_of(std::uint64_t w) { return static_cast<State>(w & ((1u << kStateBits) - 1)); }
  static std::uint64_t version_of(std::uint64_t w) { return w >> kStateBits; }

  std::array<std::atomic<std::uint64_t>, kSlots> words_{};
  std::unique_ptr<Frame[]> frames_;
  // The display side's own record.
  int displayed_ = kNone;
  std::uint64_t displayed_version_ = 0;
};

}  // namespace console
