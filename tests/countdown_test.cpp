// How row 2 shows the time left: whole minutes cut off, the seconds with two digits before the point.
#include <gtest/gtest.h>

#include "game/countdown.h"

namespace {

struct CountdownCase {
  double deadline;
  double now;
  const char* minutes;
  const char* seconds;
};

TEST(Countdown, ShowsMinutesAndSeconds) {
  const double d = 50000.0;
  const CountdownCase cases[] = {
      {d, d - 599.961, "   9:", "59.961"},
      {d, d - 545.25, "   9:", "05.25"},
      {d, d - 65.5, "   1:", "05.5"},
      {d, d - 12.3, "   0:", "12.3"},
      {d, d - 539.999, "   8:", "59.999"},
      {d, d - 600.0, "  10:", "00"},
      {d, d - 599.999, "   9:", "59.999"},
      {d, d - 60.5, "   1:", "00.5"},    // no digit before the point otherwise
      {d, d - 7.0, "   0:", "07"},       // a whole second
      {d, d - 60.0, "   1:", "00"},
      {d, d - 0.051, "   0:", "00.051"},
      {d, d - 0.001, "   0:", "00.001"},  // exponent form otherwise
      {86700.0, 60.0, "   4:", "00"},    // past midnight: the next day, not a day's worth more
  };
  for (const CountdownCase& c : cases) {
    const long double left = game::time_left_until(c.deadline, c.now);
    const float minutes = game::whole_minutes(left);
    EXPECT_EQ(game::minutes_text(minutes), c.minutes) << c.now;
    EXPECT_EQ(game::seconds_text(game::seconds_after_minutes(left, minutes)), c.seconds) << c.now;
  }
}

TEST(Countdown, TimeLeftTurnsNegativeAtTheDeadline) {
  EXPECT_EQ(game::time_left_until(1000.0, 1000.0), 0.0L);
  EXPECT_LT(game::time_left_until(1000.0, 1000.001), 0.0L);
  EXPECT_LT(game::time_left_until(86100.0, 30.0), 0.0L) << "a deadline before midnight has passed after it";
}

}  // namespace
