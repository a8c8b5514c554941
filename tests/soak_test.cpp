// The soak: the whole game under long random streams of keys, many seeds, through the scripted host.
// Every run must end through an ending or run out of script with the game still answering, and no page
// may ever show anything but printable ASCII in green on black.
//
// GLOOM_SOAK_EVENTS sets how many key events to deliver in all (presses and releases); the default is a
// short run for every test pass. The long run (a million and more) is the CTest test soak_long.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "console/scripted_host.h"
#include "game/game.h"
#include "tests/house_map.h"

namespace gloom_test {
namespace {

using namespace console;

constexpr long kShortRunEvents = 300'000;
constexpr const char* kEndPrompt = "Press any key to continue";
constexpr long kPartEvents = 500;

long events_wanted() {
  const char* value = std::getenv("GLOOM_SOAK_EVENTS");
  if (value == nullptr || *value == '\0') return kShortRunEvents;
  return std::max(1L, std::atol(value));
}

// SplitMix64: the same stream for a seed on every machine.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
  }

 private:
  std::uint64_t state_;
};

const std::vector<std::string> kHarmlessWords = {
    "LOOK",
    "L",
    "LOOK AROUND",
    "HELP",
    "H",
    "I",
    "INV",
    "ITEMS",
    "INVENTORY",
    "N",
    "E",
    "S",
    "W",
    "NORTH",
    "EAST",
    "SOUTH",
    "WEST",
    "GO NORTH",
    "GO EAST",
    "GO SOUTH",
    "GO WEST",
    "EXAMINE EMBLEM",
    "EXAMINE TICKET",
    "EXAMINE BLOOD",
    "TASTE BLOOD",
    "EXAMINE DEAD BODY",
    "TAKE BODY",
    "EAT BODY",
    "RETURN EMBLEM",
    // Near misses, which must do nothing.
    "GO  NORTH",
    "LOOKAROUND",
    "USE EMBLEM",
    "GO N",
    "NORTHEAST",
    "EXAMINE BODY",
};
const std::vector<std::string> kEndingWords = {"Q", "END", "QUIT", "EXIT", "REMOVE EMBLEM"};
const std::vector<std::uint8_t> kExtendedScans = {
    keys::kScanF1,   keys::kScanF1 + 4, keys::kScanF1 + 9,   keys::kScanF11,    keys::kScanF12,
    keys::kScanHome, keys::kScanUp,     keys::kScanPageUp,   keys::kScanLeft,   keys::kScanRight,
    keys::kScanEnd,  keys::kScanDown,   keys::kScanPageDown, keys::kScanInsert, keys::kScanDelete,
};
const std::vector<int> kModifiers = {
    keys::kLeftShift, keys::kRightShift, keys::kLeftCtrl, keys::kRightCtrl,  keys::kLeftAlt,
    keys::kRightAlt,  keys::kCapsLock,   keys::kNumLock,  keys::kScrollLock,
};
const std::string kOtherChars = "0123456789.,;:!?-'\"/\\\t\x1b";

// What the runs met, over all seeds.
struct Findings {
  long events = 0;
  int seeds = 0;
  std::map<std::string, int> endings;
  std::set<int> rooms_seen;
  std::set<std::string> screens_seen;  // first rows of the screens that are not turn screens
};

// Looks at the page while the game runs: every cell must be printable ASCII in green on black.
struct Probe {
  long delivered = 0;
  std::string fault;  // the first bad cell, with where it was met
  Findings* findings = nullptr;

  void look(const Page& page, const std::string& when) {
    if (!fault.empty()) return;
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        const Cell& cell = page.at(r, c);
        const auto ch = static_cast<unsigned char>(cell.ch);
        if (ch < 32 || ch > 126 || cell.foreground != 2 || cell.background != 0) {
          fault = when + ": row " + std::to_string(r) + ", column " + std::to_string(c) + " holds code " +
                  std::to_string(ch) + " in colours " + std::to_string(cell.foreground) + " on " +
                  std::to_string(cell.background);
          return;
        }
      }
    }
    if (page.row_trimmed(3) == "                                Gloomhallows") {
      if (const auto room = room_shown(page)) findings->rooms_seen.insert(*room);
    } else if (!page.row_trimmed(1).empty()) {
      findings->screens_seen.insert(page.row_trimmed(1));
    }
  }
};

// Writes one seed's random stream of keys into the script.
class Stream {
 public:
  Stream(std::uint64_t seed, ScriptedHost& host, Probe& probe) : rng_(seed), host_(host), probe_(probe) {}

  // The script is written a part at a time, each part's last step writing the next, so that a run
  // that ends early costs no more than it used.
  void write(long events) {
    budget_ = events;
    host_.wait(rng_.between(0, 3000));
    write_part();
  }

 private:
  void press(const Key& key) { deliver(key, true); }
  void release(const Key& key) { deliver(key, false); }
  void deliver(const Key& key, bool pressed) {
    Probe* probe = &probe_;
    const long n = ++scripted_;
    host_.at_this_point([key, pressed, probe, n](Console& c) {
      if (pressed) {
        c.keys().press(key);
      } else {
        c.keys().release(key);
      }
      ++probe->delivered;
      if (n % 16 == 0) probe->look(c.visible_page(), "after event " + std::to_string(n));
    });
  }
  void tap(const Key& key) {
    press(key);
    host_.wait(rng_.between(0, 90));
    release(key);
    host_.wait(rng_.between(0, 160));
  }
  void tap_char(char ch) {
    if (ch >= 'A' && ch <= 'Z' && rng_.chance(50)) {
      const Key shift = keys::modifier(rng_.chance(50) ? keys::kLeftShift : keys::kRightShift);
      press(shift);
      tap(keys::character(ch));
      release(shift);
      return;
    }
    if (ch >= 'A' && ch <= 'Z' && rng_.chance(50)) ch = static_cast<char>(ch - 'A' + 'a');
    tap(keys::character(ch));
  }
  void command(const std::string& word) {
    for (int i = rng_.below(3); i > 0; --i) tap_char(' ');
    for (char ch : word) {
      if (rng_.chance(3)) {  // a slip, then Backspace
        tap_char(static_cast<char>('A' + rng_.below(26)));
        tap_char('\b');
      }
      tap_char(ch);
    }
    for (int i = rng_.below(3); i > 0; --i) tap_char(' ');
    tap_char('\r');
  }
  void random_letters(int count) {
    for (int i = 0; i < count; ++i) tap_char(rng_.chance(15) ? ' ' : static_cast<char>('A' + rng_.below(26)));
  }
  Key random_key() {
    switch (rng_.below(5)) {
      case 0:
        return keys::extended(rng_.pick(kExtendedScans));
      case 1:
        return keys::modifier(rng_.pick(kModifiers));
      case 2:
        return keys::character(
            kOtherChars[static_cast<std::size_t>(rng_.below(static_cast<int>(kOtherChars.size())))]);
      case 3:
        return keys::character("\b\r "[rng_.below(3)]);
      default:
        return keys::character(static_cast<char>((rng_.chance(50) ? 'A' : 'a') + rng_.below(26)));
    }
  }
  // Thousands of presses and releases in one instant.
  void flood() {
    auto flood_keys = std::make_shared<std::vector<std::pair<Key, bool>>>();
    const int count = rng_.between(1000, 9000);
    for (int i = 0; i < count; ++i) flood_keys->emplace_back(random_key(), rng_.chance(60));
    scripted_ += count;
    Probe* probe = &probe_;
    host_.at_this_point([flood_keys, probe](Console& c) {
      for (const auto& [key, pressed] : *flood_keys) {
        if (pressed) {
          c.keys().press(key);
        } else {
          c.keys().release(key);
        }
      }
      probe->delivered += static_cast<long>(flood_keys->size());
      probe->look(c.visible_page(), "after a flood");
    });
    host_.wait(rng_.between(0, 500));
  }
  void suspension() {
    host_.at_this_point([](Console& c) { c.suspend(); });
    host_.wait(rng_.between(10, 5000));
    host_.at_this_point([](Console& c) { c.resume(); });
  }

  void write_part() {
    const long part_end = std::min(budget_, scripted_ + kPartEvents);
    while (scripted_ < part_end) step();
    if (scripted_ < budget_) host_.at_this_point([this](Console&) { write_part(); });
  }

  void step() {
    const int roll = rng_.below(1000);
    if (roll < 300) {
      tap_char(static_cast<char>('A' + rng_.below(26)));
    } else if (roll < 370) {
      tap_char(rng_.chance(50) ? ' ' : '\b');
    } else if (roll < 380) {
      tap_char('\r');
    } else if (roll < 450) {
      tap(keys::extended(rng_.pick(kExtendedScans)));
    } else if (roll < 510) {
      tap(keys::modifier(rng_.pick(kModifiers)));
    } else if (roll < 540) {
      rng_.chance(50) ? press(random_key()) : release(random_key());  // a press or release alone
    } else if (roll < 560) {
      tap(random_key());
    } else if (roll < 880) {
      command(rng_.pick(kHarmlessWords));
    } else if (roll < 883) {
      command(rng_.pick(kEndingWords));
    } else if (roll < 885) {  // the way to the exit, right when started from room 1
      for (Way way : route(1, 20)) command(word_of(way));
      command("RETURN EMBLEM");
    } else if (roll < 900) {
      for (Way way : route(1, rng_.between(1, 20))) command(word_of(way));
    } else if (roll < 905) {
      random_letters(400);
      tap_char('\r');
    } else if (roll < 910) {
      flood();
    } else if (roll < 913) {
      host_.wait(rng_.between(600'000, 700'000));  // past the deadline
    } else if (roll < 918) {
      suspension();
    } else {
      host_.wait(rng_.between(0, 3000));
    }
  }

  Rng rng_;
  ScriptedHost& host_;
  Probe& probe_;
  long scripted_ = 0;
  long budget_ = 0;
};

// Which ending the last screen shows.
std::string ending_shown(const Page& page) {
  const std::string first = page.row_trimmed(1);
  if (first.starts_with("You awaken in bed.")) return "win";
  if (first.starts_with("You remove the emblem")) return "death";
  if (first.starts_with("The floor begin's to shack")) return "collapse";
  if (page.row_trimmed(3) == "                                Gloomhallows") return "quit";
  return "unknown: " + first;
}

// Ends the process with the seed when one run makes no progress for this long: a hang.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : thread_([this, limit] { watch(limit); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void now_running(int seed) {
    {
      std::lock_guard lock(mutex_);
      seed_ = seed;
      ++beats_;
    }
    changed_.notify_all();
  }

 private:
  void watch(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    while (!done_) {
      const long beats = beats_;
      if (!changed_.wait_for(lock, limit, [&] { return done_ || beats_ != beats; })) {
        std::fprintf(stderr, "soak: seed %d hangs\n", seed_);
        std::abort();
      }
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  long beats_ = 0;
  int seed_ = 0;
  std::thread thread_;
};

void run_seed(int seed, Findings& findings) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  ScriptedHost host;
  Probe probe;
  probe.findings = &findings;
  Rng budget(static_cast<std::uint64_t>(seed) * 7919);
  Stream(static_cast<std::uint64_t>(seed), host, probe)
      .write(budget.chance(20) ? budget.between(50, 2000) : 40'000);

  RunResult result;
  try {
    result = host.run([](Console& c) { game::run_game(c); });
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the game failed a check: " << e.what();
    return;
  }
  findings.events += probe.delivered;
  ++findings.seeds;
  EXPECT_EQ(probe.fault, "") << "a page cell outside printable ASCII or green on black";
  probe.look(result.page0, "at the end, page 0");
  probe.look(result.screen, "at the end, the screen");
  EXPECT_EQ(probe.fault, "");
  if (result.exit_status) {
    EXPECT_EQ(*result.exit_status, 0);
    EXPECT_EQ(result.stopped_in, "end");
    EXPECT_EQ(result.page0.row_trimmed(25), kEndPrompt) << "every ending goes through the end prompt";
    const std::string ending = ending_shown(result.page0);
    EXPECT_FALSE(ending.starts_with("unknown")) << ending;
    ++findings.endings[ending];
  } else {
    EXPECT_NE(result.stopped_in, "") << "the script ran out with the game no longer answering";
    ++findings.endings["out of script, in " + result.stopped_in];
  }
}

TEST(Soak, RandomKeysNeverBreakTheGame) {
  const long wanted = events_wanted();
  Findings findings;
  Watchdog watchdog(std::chrono::seconds(300));
  for (int seed = 1; findings.events < wanted && !::testing::Test::HasFailure(); ++seed) {
    watchdog.now_running(seed);
    run_seed(seed, findings);
  }

  std::cout << "soak: " << findings.events << " key events over " << findings.seeds << " seeds\n";
  for (const auto& [how, count] : findings.endings)
    std::cout << "soak:   " << count << " ended: " << how << "\n";
  std::cout << "soak:   rooms seen: " << findings.rooms_seen.size()
            << " of 20; other screens seen: " << findings.screens_seen.size() << "\n";
  for (const std::string& screen : findings.screens_seen) std::cout << "soak:     " << screen << "\n";

  // The stream must really reach the house, or the soak proves little.
  if (wanted < kShortRunEvents) return;
  EXPECT_EQ(findings.rooms_seen.size(), 20u);
  for (const char* ending : {"win", "death", "collapse", "quit"}) {
    EXPECT_GT(findings.endings[ending], 0) << "no run ended by " << ending;
  }
}

}  // namespace
}  // namespace gloom_test
