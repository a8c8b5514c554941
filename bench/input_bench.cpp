// The command input's frames through the scripted host: each frame restores the snapshot with a page copy,
// echoes the typed text, prints the countdown and hands page 0 over. The host's clock is virtual, so the
// figure is the runtime's own work per frame, without any sleeping.
#include <benchmark/benchmark.h>

#include <string>

#include "console/scripted_host.h"
#include "game/game.h"
#include "game/printing.h"

namespace {

constexpr double kStartSeconds = 12 * 3600.0;
constexpr double kTimeLimitSeconds = 600.0;

// A screen about as full as a turn's, with the prompt below it.
void draw_turn_like_screen(console::Console& console) {
  console.set_colour(2, 0);
  console.clear_screen();
  const std::string row(64, 'X');
  for (int r = 1; r <= 17; ++r) game::print_line(console, r == 2 ? "" : row);
  game::print_text(console, "> ");
}

void BM_CommandInputFrame(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    console::ScriptedHost host(kStartSeconds);
    host.type("north").wait(1000).type("\n");
    const console::RunResult result = host.run([](console::Console& console) {
      draw_turn_like_screen(console);
      benchmark::DoNotOptimize(game::read_command(console, kStartSeconds + kTimeLimitSeconds));
    });
    frames += result.frames_presented;
  }
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CommandInputFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
