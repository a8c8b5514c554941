// The frame limiter's schedule and the clock, on the scripted host's virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "console/scripted_host.h"

namespace {

using namespace console;

// Records how long each sleep of the limiter is.
class SleepRecordingHost : public ScriptedHost {
 public:
  double longest_sleep_ms = 0;
  void sleep_ms(double ms) override {
    longest_sleep_ms = std::max(longest_sleep_ms, ms);
    ScriptedHost::sleep_ms(ms);
  }
};

// Calls the limiter once per entry of `work_ms`, spending that long after each call; returns the virtual
// times at which the calls returned.
std::vector<double> frame_times(SleepRecordingHost& host, const std::vector<double>& work_ms) {
  std::vector<double> times;
  host.wait(60000);
  host.run([&](Console& console) {
    for (double work : work_ms) {
      console.limit_frame_rate(30);
      times.push_back(host.elapsed_ms());
      if (work > 0) host.ScriptedHost::sleep_ms(work);  // not one of the limiter's sleeps
    }
  });
  return times;
}

TEST(FrameLimiter, KeepsAScheduleOf30PassesASecond) {
  SleepRecordingHost host;
  const auto times = frame_times(host, {0, 0, 20, 0, 0});
  ASSERT_EQ(times.size(), 5u);
  EXPECT_DOUBLE_EQ(times[0], 0) << "the first call returns at once";
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(times[i], i * 1000.0 / 30, 1e-9) << i;
  EXPECT_LE(host.longest_sleep_ms, 9.0);
}

TEST(FrameLimiter, ALateCallWithin32msCatchesUpOnTheOldSchedule) {
  SleepRecordingHost host;
  // After the second call, 60 ms of work: the third call comes 26.7 ms past its target.
  const auto times = frame_times(host, {0, 60, 0, 0});
  const double period = 1000.0 / 30;
  EXPECT_NEAR(times[2], period + 60, 1e-9) << "late: returns at once";
  EXPECT_NEAR(times[3], 3 * period, 1e-9) << "the schedule is kept, not restarted";
}

TEST(FrameLimiter, ACallMoreThan32msLateRestartsFromNow) {
  SleepRecordingHost host;
  const auto times = frame_times(host, {0, 100, 0, 0});
  const double period = 1000.0 / 30;
  EXPECT_NEAR(times[2], period + 100, 1e-9);
  EXPECT_NEAR(times[3], period + 100 + period, 1e-9);
}

TEST(Clock, SecondsSinceMidnightRoundToTheStepAndWrapAtMidnight) {
  ScriptedHost host(86399.0);
  std::vector<double> readings;
  host.wait(5000);
  host.run([&](Console& console) {
    readings.push_back(console.get_seconds_since_midnight(0.001));
    host.sleep_ms(123.4567);
    readings.push_back(console.get_seconds_since_midnight(0.001));
    host.sleep_ms(1500);
    readings.push_back(console.get_seconds_since_midnight(0.001));
  });
  ASSERT_EQ(readings.size(), 3u);
  EXPECT_DOUBLE_EQ(readings[0], 86399.0);
  EXPECT_NEAR(readings[1], 86399.123, 1e-6);
  EXPECT_NEAR(readings[2], 0.623, 1e-6);
}

TEST(SleepUntilKey, WaitsForANewPressAndTakesNoKey) {
  ScriptedHost host;
  host.press(keys::character('x'));  // before the wait: does not count
  host.wait(1000).press(keys::modifier(keys::kLeftShift));
  double woke_at = -1;
  std::string left;
  host.run([&](Console& console) {
    host.sleep_ms(10);
    console.sleep_until_key();
    woke_at = host.elapsed_ms();
    left = console.read_key_char();
  });
  EXPECT_DOUBLE_EQ(woke_at, 1000);
  EXPECT_EQ(left, "x") << "the waiting character is still there";
}

TEST(EndProgram, PromptsOnRow25DiscardsWaitingKeysAndEndsOnANewOne) {
  ScriptedHost host;
  host.type("abc").wait(500).tap(keys::character('k'));
  std::string page_before_key;
  const RunResult result = host.run([&](Console& console) {
    console.print_string("kept", false);
    host.sleep_ms(300);  // the typed keys wait in the buffer
    console.display_screen_now();
    console.end_program();
  });
  ASSERT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.screen.row_trimmed(25), "Press any key to continue");
  EXPECT_EQ(result.screen.row_trimmed(1), "kept");
  EXPECT_GE(result.elapsed_ms, 800) << "the typed keys were discarded, the wait took the later key";
}

}  // namespace
