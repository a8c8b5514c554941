// Building one 640x400 frame from page 0, as the refresh thread does for every changed page and the
// command input for each of its frames.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "console/frame.h"
#include "console/scripted_host.h"
#include "game/game.h"

namespace {

// Page 0 at the first command input of a game: the turn screen of room 1 with the prompt.
console::Page first_turn_page() {
  console::ScriptedHost host;
  host.wait(500).tap(console::keys::character(' ')).wait(1000);
  return host.run([](console::Console& console) { game::run_game(console); }).screen;
}

void BM_BuildFrame(benchmark::State& state) {
  const console::Page page = first_turn_page();
  console::FrameBuilder builder;
  auto image = std::make_unique<console::FrameImage>();
  for (auto _ : state) {
    builder.build(page, *image);
    benchmark::DoNotOptimize(image->rgb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

// A frame of the command input with no key pressed: only the countdown's row differs from the frame
// before, and only that row is drawn again.
void BM_BuildFrameCountdownChanged(benchmark::State& state) {
  std::array<console::Page, 2> pages{first_turn_page(), first_turn_page()};
  pages[1].at(2, 40).ch = pages[0].at(2, 40).ch == '1' ? '2' : '1';
  console::FrameBuilder builder;
  auto image = std::make_unique<console::FrameImage>();
  builder.build(pages[0], *image);
  int shown = 0;
  for (auto _ : state) {
    builder.build(pages[1 - shown], *image, &pages[shown]);
    shown = 1 - shown;
    benchmark::DoNotOptimize(image->rgb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BuildFrameCountdownChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
