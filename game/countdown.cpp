/*
 * Splits the time left until a deadline into whole minutes and remaining seconds and formats each
 * part as text. No state is kept, so `seconds_after_minutes` must get the minutes that
 * `whole_minutes` made from the same time: 125.5 gives 2, then 5.5.
 */
#include "game/countdown.h"

#include <cmath>
#include <cstdio>

#include "console/text.h"

namespace game {

namespace {
constexpr long double kSecondsPerDay = 86400.0L;
}

long double time_left_until(double deadline, double now) {
  long double left = static_cast<long double>(deadline) - static_cast<long double>(now);
  // A deadline of 86700 read at 100 gives 86600, more than half a day, so it becomes 200.
  if (left > kSecondsPerDay / 2) left -= kSecondsPerDay;  // the clock went past midnight
  return left;
}

float whole_minutes(long double time_left) { return static_cast<float>(std::trunc(time_left / 60.0L)); }

float seconds_after_minutes(long double time_left, float minutes) {
  return static_cast<float>(time_left - 60.0L * static_cast<long double>(minutes));
}

std::string minutes_text(float minutes) {
  std::string text;
  console::format_single_with_template(" ###:", minutes, text);
  return text;
}

std::string seconds_text(float seconds) {
  using namespace console;
  std::string text = trim_leading_spaces(trim_trailing_spaces(convert_single_to_string(seconds)));
  if (text.empty() || text[0] == '-') return text;
  if (find_substring(text, "E") > 0) {
    // Tiny values: write them out to the millisecond's worth of decimals the number text would allow.
    char fixed[32];
    // For example, 0.00005 becomes "0.0000500", then "0.00005", then ".00005"; the padding below
    // makes it "00.00005".
    std::snprintf(fixed, sizeof fixed, "%.7f", static_cast<double>(seconds));
    text = fixed;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  }
  const int point = find_substring(text, ".");
  // "5.25" has its point at position 2, so one digit and one added zero.
  const int digits_before_point = point > 0 ? point - 1 : static_cast<int>(text.size());
  if (digits_before_point < 2) text.insert(0, static_cast<std::size_t>(2 - digits_before_point), '0');
  return text;
}

}  // namespace game
