// The countdown of the command input: time left and how row 2 shows it.
#pragma once

#include <string>

namespace game {

// Seconds left until `deadline` at the clock reading `now`. A reading that wrapped past midnight counts
// as the next day, so the time left runs on steadily across midnight.
long double time_left_until(double deadline, double now);

// Whole minutes of the time left, cut off towards zero.
float whole_minutes(long double time_left);

// What is left of the time after the whole minutes.
float seconds_after_minutes(long double time_left, float minutes);

// The minutes field: a blank, the minutes right-aligned in three columns, a colon (" ###:").
std::string minutes_text(float minutes);

// The seconds as shown after the colon: the number with two digits before the point ("05.25",
// "59.961", "00.5", "07") and never in exponent form.
std::string seconds_text(float seconds);

}  // namespace game
